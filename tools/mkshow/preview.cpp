// preview.cpp - runs zemlo99-capture with an argument vector (no shell) in a scratch
// folder and moves its video next to the archive.
#include "preview.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "show_archive.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string CaptureProgram() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path beside = self.parent_path() / "zemlo99-capture";
    if (access(beside.c_str(), X_OK) == 0) return beside.string();
  }
  return "zemlo99-capture";
}

}  // namespace

bool CapturePreview(const std::string& archive, int seconds, std::string* error) {
  std::error_code ec;
  const fs::path target = fs::absolute(archive, ec);
  ScratchFolder scratch(target.string());
  if (ec || !scratch.Ok()) {
    *error = "cannot make a temporary folder beside " + archive;
    return false;
  }
  const fs::path link = fs::path(scratch.Path()) / "zemlo99.ks";
  fs::create_symlink(target, link, ec);
  if (ec) {
    *error = "cannot link " + archive + " into " + scratch.Path() + ": " + ec.message();
    return false;
  }
  const std::string program = CaptureProgram();
  std::vector<std::string> args = {program, "--seconds", std::to_string(seconds), "--video",
                                   "preview.mp4"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, scratch.Path().c_str());
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    *error = "cannot run " + program + ": " + std::strerror(spawned);
    return false;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    *error = program + " failed on " + archive;
    return false;
  }
  const fs::path video = target.parent_path() / "preview.mp4";
  fs::rename(fs::path(scratch.Path()) / "preview.mp4", video, ec);
  if (ec) {
    *error = "cannot write " + video.string() + ": " + ec.message();
    return false;
  }
  return true;
}
