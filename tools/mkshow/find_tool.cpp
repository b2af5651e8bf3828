// find_tool.cpp - ToolBesideUs through /proc/self/exe, ToolOnPath through PATH.
#include "find_tool.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

// Looks for programs by testing execute permission, without running them. ToolBesideUs falls back
// to the bare name untested, so its result is no proof that the program exists.
std::string ToolBesideUs(const std::string& name) {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path beside = self.parent_path() / name;
    if (access(beside.c_str(), X_OK) == 0) return beside.string();
  }
  return name;
}

bool ToolOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  // The fallback serves an unset PATH only; an empty one finds nothing.
  std::string rest = path ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string dir = rest.substr(0, colon);
    // Empty entries are skipped: "/usr/bin::/bin" tests two folders.
    if (!dir.empty() && access((fs::path(dir) / name).c_str(), X_OK) == 0) return true;
    if (colon == std::string::npos) break;
    rest.erase(0, colon + 1);
  }
  return false;
}
