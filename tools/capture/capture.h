// capture.h - runs the intro on the headless backends and records it: every
// console update as a PNG, the music as a WAV, the animations the show picked
// (picks.txt, one file name a line), the debug screen and any error report as
// text; or, for a video only, frames and audio straight to ffmpeg.
//
//   CaptureOptions options;           // 10 s per pass at 50 fps into capture/
//   options.loop = 2;                 // two passes; the second ends by "quit"
//   CaptureResult r = RunCapture(options);
//   if (!r.ok) std::fprintf(stderr, "%s\n", r.error.c_str());
//
// The intro runs in the working directory (zemlo99.ks and data/ there), one run
// of it as RunCapturePass makes it (capture_pass.h). For a video the intro runs twice, both times
// from the C library's unseeded rand() state (srand(1)): once to mix the sound alone, then for the
// frames, which go to ffmpeg with that sound as they come.
#pragma once

#include <cstdint>
#include <string>

#include "capture_pass.h"

struct CaptureResult {
  bool ok = false;
  std::string error;  // why the capture itself failed
  uint64_t frames = 0;
  uint64_t audio_frames = 0;  // stereo sample frames
};

CaptureResult RunCapture(const CaptureOptions& options);
