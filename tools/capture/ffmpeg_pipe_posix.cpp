// ffmpeg_pipe_posix.cpp - ffmpeg through posix_spawnp, its standard input a pipe.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ffmpeg_pipe.h"

// Runs ffmpeg as a child process, either fed through a pipe or left to run to its end on
// /dev/null. StartFfmpeg leaves the child's pid and the pipe's write end in an FfmpegPipe,
// WriteFfmpeg sends bytes down it, and WaitFfmpeg must come last to close the pipe and reap the
// child. RunFfmpeg starts and waits in one call. Both starts pass on this process's environment.
extern char** environ;

namespace {

// The pointers lead into the caller's strings, so args must stay alive and unchanged until the
// spawn returns. The null entry ends the vector.
std::vector<char*> Argv(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

// A signal that interrupts the wait only restarts it. A child killed by a signal counts as failed,
// since it has no exit code.
bool Wait(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool StartFfmpeg(const std::vector<std::string>& args, const std::string& log, FfmpegPipe* p,
                 std::string& error) {
  // A write to a pipe whose reader has gone would end this process; it fails instead.
  signal(SIGPIPE, SIG_IGN);
  int fds[2];
  if (pipe(fds) != 0) {
    error = std::string("cannot make a pipe for ffmpeg: ") + std::strerror(errno);
    return false;
  }
  // Otherwise ffmpeg would inherit a write end of its own input and never see it end.
  fcntl(fds[1], F_SETFD, FD_CLOEXEC);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> copy = args;
  std::vector<char*> argv = Argv(copy);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With our copy of the read end open, writes would not fail after ffmpeg has gone.
  close(fds[0]);
  if (spawned != 0) {
    close(fds[1]);
    error = std::string("cannot run ffmpeg: ") + std::strerror(spawned);
    return false;
  }
  p->process = pid;
  p->fd = fds[1];
  return true;
}

bool WriteFfmpeg(FfmpegPipe* p, const void* data, size_t bytes) {
  const char* at = static_cast<const char*>(data);
  while (bytes > 0 && p->fd >= 0) {
    const ssize_t n = write(p->fd, at, bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // A pipe may take only part of the data, so the rest goes in the next round.
    at += n;
    bytes -= static_cast<size_t>(n);
  }
  return bytes == 0;
}

bool WaitFfmpeg(FfmpegPipe* p) {
  // Closing comes before waiting: ffmpeg finishes only once its input ends.
  if (p->fd >= 0) close(p->fd);
  p->fd = -1;
  if (p->process < 0) return false;
  const bool ok = Wait(static_cast<pid_t>(p->process));
  p->process = -1;
  return ok;
}

bool RunFfmpeg(const std::vector<std::string>& args, const std::string& log, std::string& error) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> copy = args;
  std::vector<char*> argv = Argv(copy);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    error = std::string("cannot run ffmpeg: ") + std::strerror(spawned);
    return false;
  }
  return Wait(pid);
}

bool StdoutIsTerminal() { return isatty(STDOUT_FILENO) != 0; }
