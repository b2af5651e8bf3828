// capture_pass.h - one run of the intro on the headless backends as a capture makes it:
// the configuration dialog answered as if "Run" were pressed with the options' choices,
// a key press after the options' seconds of each pass, every console update handed to
// the caller. The capture tool and the browser's capture module both run the intro
// through it.
//
//   CaptureOptions options;                 // 10 s per pass at 50 fps
//   int rate_index = 0;
//   CaptureRateIndex(options.rate, rate_index);
//   RunCapturePass(options, rate_index, [](const uint32_t* px, int32_t w, int32_t h) { ... });
//   const std::vector<int16_t>& sound = zemlo99::HeadlessAudio();
//
//   double seconds = 0;                     // one whole pass of a show, as a release records it
//   if (!CapturePassSeconds("zemlo99.ks", 50, &seconds, &error)) ...
//
// The intro runs in the working directory (zemlo99.ks and data/ there), through WinMain.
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

// The mixing rates the dialog offers, in the order of its list.
bool CaptureRateIndex(int rate, int& index);

// One run of the intro through WinMain from a fresh headless state, the dialog answered
// and the keys pressed as the options say; on_update (may be empty) sees every console
// update, after the sound of that update has been mixed (HeadlessAudio). rate_index is
// CaptureRateIndex's for options.rate.
void RunCapturePass(const CaptureOptions& options, int rate_index,
                    std::function<void(const uint32_t*, int32_t, int32_t)> on_update);

// How many seconds of one pass a recording of the show in archive must take for the
// whole invitation text to scroll by (PassSeconds of its info sheet's last inked row).
// False, with a one-line reason, when the archive or its info sheet cannot be read.
bool CapturePassSeconds(const std::string& archive, double fps, double* seconds,
                        std::string* error);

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
