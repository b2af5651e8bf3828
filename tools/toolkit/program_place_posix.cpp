// program_place_posix.cpp - this program through /proc/self/exe, programs runnable
// by access(X_OK), the PATH split at colons.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "program_place.h"

namespace fs = std::filesystem;

// Finds executables by path: the kernel's link for the running process gives this program's own
// file, whose folder is tried before the bare name is handed back, and a separate walk goes
// through the PATH folders.
std::string OwnProgramPath() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? "" : self.string();
}

std::string ProgramBesideUs(const std::string& name) {
  const std::string self = OwnProgramPath();
  if (!self.empty()) {
    const fs::path beside = fs::path(self).parent_path() / name;
    if (access(beside.c_str(), X_OK) == 0) return beside.string();
  }
  return name;
}

bool ProgramOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string rest = path ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string dir = rest.substr(0, colon);
    // An empty entry is skipped, so "/bin::/opt" tests two folders and does not bring in the
    // current one.
    if (!dir.empty() && access((fs::path(dir) / name).c_str(), X_OK) == 0) return true;
    if (colon == std::string::npos) break;
    rest.erase(0, colon + 1);
  }
  return false;
}
