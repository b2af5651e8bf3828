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
// The intro runs in the working directory (zemlo99.ks and data/ there),
// through WinMain, with the configuration dialog answered as if "Run" were
// pressed with the options' choices. For a video the intro runs twice, both times from the
// C library's unseeded rand() state (srand(1)): once to mix the sound alone, then for the
// frames, which go to ffmpeg with that sound as they come.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "mixing_rates.h"

struct CaptureOptions {
  double seconds = 10.0;  // each pass's loop sees a key press this long after it began
  double fps = 50.0;      // console updates per virtual second
  int loop = 0;           // N >= 1: loop, passes 1..N-1 end by a key, pass N by "quit"
  bool windowed = false;
  bool debug = false;
  int rate = zemlo99::kMixingRates[0].rate;  // one of kMixingRates
  std::string out = "capture";
  bool files = true;  // the PNG frames, audio.wav, debug.txt and report.txt into out
  // When not empty, only these frames (numbered from 0) are written as PNGs; the run is
  // the same. A frame past the end is an error.
  std::vector<uint64_t> only_frames;
  std::string video;  // when set, frames and audio are encoded into this file as they come
  // Called after each console update with the number of updates so far.
  std::function<void(uint64_t frames)> progress;
};

struct CaptureResult {
  bool ok = false;
  std::string error;  // why the capture itself failed
  uint64_t frames = 0;
  uint64_t audio_frames = 0;  // stereo sample frames
};

// The mixing rates the dialog offers, in the order of its list.
bool CaptureRateIndex(int rate, int& index);

CaptureResult RunCapture(const CaptureOptions& options);

// The key policy: at the first Key check of a pass the pass begins; the
// check `after_updates` console updates later reports a key press (or, in
// pass `quit_pass`, asks for the error "quit"). Exposed for tests.
class CaptureKeyPolicy {
 public:
  enum class Answer { None, Key, Quit };
  CaptureKeyPolicy(uint64_t after_updates, int quit_pass)
      : after_(after_updates), quit_pass_(quit_pass) {}
  Answer Check(uint64_t update_count);

 private:
  uint64_t after_;
  int quit_pass_;  // 0: never
  int pass_ = 0;
  bool in_pass_ = false;
  uint64_t pass_start_ = 0;
};
