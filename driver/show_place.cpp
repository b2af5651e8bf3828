// show_place.cpp - the start-up choice between the working directory's show
// and the installed one.
#include "show_place.h"

#include <sys/stat.h>

#include "file_system.h"

using namespace zemlo99;

#ifndef ZEMLO_SHOW_DIR
#define ZEMLO_SHOW_DIR ""
#endif

namespace {

// The static is built on the first call, so the setter and the getter share one string whatever
// the order of start-up.
std::string& ShowDir() {
  static std::string dir = ZEMLO_SHOW_DIR;
  return dir;
}

// True for a folder too; a path that stat cannot reach, for whatever reason, counts as absent.
bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

}  // namespace

ShowPlace ChooseShow(const char* archive_name, const char* fallback_dir,
                     const std::string& installed_dir) {
  if (!Exists(archive_name) && !installed_dir.empty()) {
    std::string folder = installed_dir;
    // back() needs a non-empty string, which the test above ensures; "/opt/show" becomes
    // "/opt/show/", so the names can simply be appended.
    if (folder.back() != '/') folder += '/';
    if (Exists(folder + archive_name))
      return ShowPlace{folder + archive_name, folder + fallback_dir, true};
  }
  return ShowPlace{archive_name, fallback_dir, false};
}

bool OpenShow(const ShowPlace& show) {
  return show.installed ? FileSystemInitReadOnly(show.archive.c_str(), show.fallback.c_str())
                        : FileSystemInit(show.archive.c_str(), show.fallback.c_str());
}

const std::string& InstalledShowDir() { return ShowDir(); }

// References handed out earlier by InstalledShowDir see the new text.
void SetInstalledShowDir(std::string dir) { ShowDir() = std::move(dir); }
