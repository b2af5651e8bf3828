// video_mux.cpp - runs ffmpeg (found on PATH) with an argument vector, no
// shell, reading its machine-readable progress from a pipe.
#include "video_mux.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

// ffmpeg's "-progress" output is key=value lines; "frame=N" counts frames done.
void ShowProgress(int fd, uint64_t frames) {
  std::FILE* in = fdopen(fd, "r");
  if (!in) return;
  char line[256];
  while (std::fgets(line, sizeof line, in)) {
    unsigned long long done = 0;
    if (std::sscanf(line, "frame=%llu", &done) == 1) {
      std::printf("\rvideo: frame %llu of %llu", done, static_cast<unsigned long long>(frames));
      std::fflush(stdout);
    }
  }
  std::fclose(in);
  std::printf("\n");
}

}  // namespace

bool MuxVideo(const std::string& dir, double fps, uint64_t frames, const std::string& file,
              std::string& error) {
  const std::string rate = std::to_string(fps);
  const std::string pictures = dir + "/frame-%05d.png";
  const std::string audio = dir + "/audio.wav";
  std::vector<std::string> args = {
      "ffmpeg",   "-hide_banner", "-loglevel", "error", "-nostats",  "-y",     "-framerate",
      rate,       "-i",           pictures,    "-i",    audio,       "-c:v",   "libx264",
      "-pix_fmt", "yuv420p",      "-c:a",      "aac",   "-progress", "pipe:1", file};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) {
    error = "cannot create a pipe for ffmpeg";
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "ffmpeg", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_fds[1]);
  if (spawned != 0) {
    close(pipe_fds[0]);
    error = std::string("cannot run ffmpeg: ") + std::strerror(spawned);
    return false;
  }
  ShowProgress(pipe_fds[0], frames);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "ffmpeg failed to write " + file;
    return false;
  }
  return true;
}
