// players.h - finding the players a release packs, and the programs it runs.
//
//   Players players;
//   if (!FindPlayers(options, &players, &error)) ...   // before anything is written
#pragma once

#include <string>

#include "release_options.h"

// The installed players' folder (the zemlo99-players package).
constexpr const char* kInstalledPlayers = "/usr/share/games/zemlo99/players";

// Looks beside this program's build (build-win64/, build-web/site/), then in
// kInstalledPlayers, for what the options ask for; also ffmpeg for the video.
// The error names what is missing and how to get it.
bool FindPlayers(const ReleaseOptions& options, Players* players, std::string* error);
