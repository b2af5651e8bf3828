// release.h - everything an organiser sends out, from one show: the archive, a zip
// for Windows, a web folder and its zip, a one-file page, a video and their sums.
//
//   ReleaseOptions options;
//   options.dir = "release";
//   options.name = ReleaseName("Blåbær 2027");        // "blabaer-2027"
//   Players players;
//   if (!FindPlayers(options, &players, &error)) ...   // before anything is written
//   if (!MakeRelease(files, made.last_inked_row, options, players, &error)) ...
//
// DIR/ gets zemlo99.ks, NAME-windows.zip, NAME-web/ and NAME-web.zip, NAME.html,
// NAME.mp4 and SHA256SUMS. Everything is made in a temporary folder beside DIR and
// renamed into place at the end, so a failure leaves DIR as it was. Results are bool,
// with a one-line reason in *error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "players.h"
#include "release_name.h"
#include "release_options.h"
#include "show_archive.h"

// Refuses an existing DIR that is not empty, unless forced.
bool CheckReleaseDir(const ReleaseOptions& options, std::string* error);

// last_inked_row is the info sheet's (MadeShow), which sets how long the video runs.
bool MakeRelease(const std::vector<ShowFile>& files, int32_t last_inked_row,
                 const ReleaseOptions& options, const Players& players, std::string* error);
