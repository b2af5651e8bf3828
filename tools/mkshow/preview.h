// preview.h - a short video of a finished show, through zemlo99-capture.
//
//   std::string error;
//   if (!CapturePreview("out/party.ks", 10, &error)) ...   // writes out/preview.mp4
//
// The intro reads "zemlo99.ks" from its working folder, so the capture runs in a
// scratch folder beside the archive holding a link of that name; only preview.mp4
// is kept, next to the archive. zemlo99-capture is looked for beside this program
// first, then on PATH. Results are bool, with a one-line reason in *error.
#pragma once

#include <string>

bool CapturePreview(const std::string& archive, int seconds, std::string* error);
