// players.cpp - the players looked for beside this build, then where the package puts them.
#include "players.h"

#include <filesystem>

#include "program_place.h"

namespace fs = std::filesystem;

namespace {

// The source tree this program was built in (its build/bin/ two levels down), if any.
fs::path SourceTree() {
  // Three steps up from the program file: /src/build/bin/mkshow gives /src/build/bin, then
  // /src/build, then /src. An unknown own path gives an empty tree.
  const std::string self = OwnProgramPath();
  return self.empty() ? fs::path() : fs::path(self).parent_path().parent_path().parent_path();
}

std::string FindWindowsPlayer() {
  const fs::path tree = SourceTree();
  for (const fs::path& p : {tree / "build-win64" / "zemlo99" / "zemlo99.exe",
                            tree / "build-win64" / "bin" / "zemlo99.exe",
                            fs::path(kInstalledPlayers) / "windows" / "zemlo99.exe"}) {
    // With the error_code overload, a candidate that is missing or can't be examined counts as not
    // a file instead of throwing, and the loop goes on to the next.
    std::error_code ec;
    if (!p.empty() && fs::is_regular_file(p, ec)) return p.string();
  }
  return "";
}

std::string FindWebPlayer() {
  const fs::path tree = SourceTree();
  for (const fs::path& p : {tree / "build-web" / "site", fs::path(kInstalledPlayers) / "web"}) {
    std::error_code ec;
    // A folder counts only with its page, script and wasm all present, so a half-built site is
    // passed over in favour of the installed one.
    if (fs::is_regular_file(p / "index.html", ec) && fs::is_regular_file(p / "zemlo99.js", ec) &&
        fs::is_regular_file(p / "zemlo99.wasm", ec))
      return p.string();
  }
  return "";
}

}  // namespace

bool FindPlayers(const ReleaseOptions& o, Players* p, std::string* error) {
  // The search sits behind the option test, so a player that wasn't asked for is neither looked
  // for nor reported, and its field stays as the caller left it. The assignment inside the
  // condition keeps the path that was found.
  if (o.windows && (p->windows_exe = FindWindowsPlayer()).empty()) {
    *error = std::string("no Windows player (zemlo99.exe) beside this build or in ") +
             kInstalledPlayers +
             ": install the zemlo99-players package, or run make windows "
             "in the source tree (--no-windows leaves the Windows zip out)";
    return false;
  }
  if (o.web && (p->web_dir = FindWebPlayer()).empty()) {
    *error = std::string("no browser player (zemlo99.js and .wasm) beside this build or in ") +
             kInstalledPlayers +
             ": install the zemlo99-players package, or run make web "
             "in the source tree (--no-web leaves the web page out)";
    return false;
  }
  if (o.video && !ProgramOnPath("ffmpeg")) {
    *error = "no ffmpeg for the video: install the ffmpeg package (--no-video leaves it out)";
    return false;
  }
  return true;
}
