// release.h - everything an organiser sends out, from one show: the archive, a zip
// for Windows, a web folder and its zip, a one-file page, a video and their sums.
//
//   ReleaseOptions options;
//   options.dir = "release";
//   options.name = ReleaseName("Blåbær 2027");        // "blabaer-2027"
//   Players players;
//   if (!FindPlayers(options, &players, &error)) ...   // before anything is written
//   if (!MakeRelease(files, options, players, &error)) ...
//
// DIR/ gets zemlo99.ks, NAME-windows.zip, NAME-web/ and NAME-web.zip, NAME.html,
// NAME.mp4 and SHA256SUMS. Everything is made in a temporary folder beside DIR and
// renamed into place at the end, so a failure leaves DIR as it was. Results are bool,
// with a one-line reason in *error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "show_media.h"

struct ReleaseOptions {
  std::string dir;
  std::string name;   // file names' stem
  std::string title;  // the web page's title: the invitation's first heading
  bool force = false;
  bool windows = true;
  bool web = true;
  bool video = true;
};

// Where the players were found: the Windows intro and the browser build's folder
// (index.html, zemlo99.js, zemlo99.wasm).
struct Players {
  std::string windows_exe;
  std::string web_dir;
};

// The installed players' folder (the zemlo99-players package).
constexpr const char* kInstalledPlayers = "/usr/share/games/zemlo99/players";

// A heading folded to a file name: lower-case ASCII letters and digits, other
// letters spelt in ASCII ("å" "a", "æ" "ae", "ß" "ss"), anything else one dash.
// Empty when nothing is left.
std::string ReleaseName(std::string_view heading);
// The first heading of an invitation text file ("# ..." line), or empty.
std::string FirstHeading(std::string_view text);

// Looks beside this program's build (build-win64/, build-web/site/), then in
// kInstalledPlayers, for what the options ask for; also ffmpeg and the capture tool
// for the video. The error names what is missing and how to get it.
bool FindPlayers(const ReleaseOptions& options, Players* players, std::string* error);
// Refuses an existing DIR that is not empty, unless forced.
bool CheckReleaseDir(const ReleaseOptions& options, std::string* error);

bool MakeRelease(const std::vector<ShowFile>& files, const ReleaseOptions& options,
                 const Players& players, std::string* error);

// How long one pass must be recorded: until the info sheet's last inked row has
// scrolled out of the window (the sheet as info.tga, in files).
double PassSeconds(const std::vector<ShowFile>& files);
