// program_place_win32.cpp - this program through GetModuleFileNameA, programs as
// files of that name (with ".exe" when it has no extension), the PATH split at
// semicolons.
#include <windows.h>

#include <cstdlib>
#include <filesystem>

#include "program_place.h"

namespace fs = std::filesystem;

namespace {

// The program's file in FOLDER, or "" when there is none.
std::string ProgramIn(const fs::path& folder, const std::string& name) {
  fs::path file = folder / name;
  if (!file.has_extension()) file += ".exe";
  std::error_code ec;
  return fs::is_regular_file(file, ec) ? file.string() : "";
}

}  // namespace

std::string OwnProgramPath() {
  char path[MAX_PATH * 4];
  const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  return n == 0 || n >= sizeof path ? "" : std::string(path, n);
}

std::string ProgramBesideUs(const std::string& name) {
  const std::string self = OwnProgramPath();
  const std::string beside = self.empty() ? "" : ProgramIn(fs::path(self).parent_path(), name);
  return beside.empty() ? name : beside;
}

bool ProgramOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string rest = path ? path : "";
  while (!rest.empty()) {
    const size_t semicolon = rest.find(';');
    const std::string dir = rest.substr(0, semicolon);
    if (!dir.empty() && !ProgramIn(dir, name).empty()) return true;
    if (semicolon == std::string::npos) break;
    rest.erase(0, semicolon + 1);
  }
  return false;
}
