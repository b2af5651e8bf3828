// show_video.h - a video of a finished show, through zemlo99-capture (how long a whole
// pass lasts is PassSeconds in show_layout.h).
//
//   std::string error;
//   if (!RecordShow("out/party.ks", "10", 0, "out/preview.mp4", &error)) ...
//
// The intro reads "zemlo99.ks" from its working folder, so the capture runs in a
// scratch folder beside the video holding a link of that name; only the video is
// kept. zemlo99-capture is looked for beside this program first, then on PATH.
// Results are bool, with a one-line reason in *error.
#pragma once

#include <cstdint>
#include <string>

// Records the given seconds (as the capture reads them) of the show in archive into
// video; fps 0 leaves the capture's own rate. An existing video is replaced.
bool RecordShow(const std::string& archive, const std::string& seconds, int fps,
                const std::string& video, std::string* error);
