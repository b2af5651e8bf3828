// main.cpp - zemlo99-capture: plays the intro headless and records every
// console update, the music, the debug screen and the error report;
// with --video, encodes them into a video with ffmpeg as they come (and with
// --video alone writes no picture files at all). The show is the one the
// intro would play from the working directory (see win_main.h).
//
// Exit codes and messages are the tools' front door's (tool_main.h): 0 done, 1 the
// capture failed, 2 usage error; every message one line "zemlo99-capture: ..." on
// standard error.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "capture.h"
#include "show_place.h"
#include "terminal.h"
#include "tool_main.h"

using namespace zemlo99;

namespace {

constexpr double kMaxSeconds = 24 * 60 * 60;  // a day of show per pass
constexpr double kMaxFps = 1000;
constexpr int kMaxLoop = 10000;

bool InRange(double value, double most) {
  return std::isfinite(value) && value > 0 && value <= most;
}

// One line on a terminal, rewritten in place at most a few times a second: frames,
// percent and the time left. The count of frames is the passes' key presses; the
// loading screen's few updates come on top, so the percent stops at 99 until the end.
class Progress {
 public:
  explicit Progress(uint64_t expected) : expected_(std::max<uint64_t>(1, expected)) {}
  void Show(uint64_t done) {
    const auto now = std::chrono::steady_clock::now();
    if (shown_ && now - last_ < std::chrono::milliseconds(250)) return;
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    const uint64_t percent = std::min<uint64_t>(99, done * 100 / expected_);
    const double left = done < expected_ ? elapsed / static_cast<double>(done) *
                                               static_cast<double>(expected_ - done)
                                         : 0.0;
    std::printf("\rzemlo99-capture: frame %llu of %llu (%llu%%), %.0f s left   ",
                static_cast<unsigned long long>(done), static_cast<unsigned long long>(expected_),
                static_cast<unsigned long long>(percent), left);
    std::fflush(stdout);
    shown_ = true;
    last_ = now;
  }
  // Clears the line for what follows.
  void End() {
    if (!shown_) return;
    std::printf("\r%*s\r", 72, "");
    std::fflush(stdout);
  }

 private:
  uint64_t expected_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now(), last_;
  bool shown_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  CaptureOptions options;
  CLI::App app{
      "Records the Zemlo 99 intro headless, frame by frame: PNG frames, a WAV of the music,"
      " picks.txt with the animations shown in order, and with --video a video made by ffmpeg."};
  const std::string installed =
      InstalledShowDir().empty()
          ? std::string(".")
          : ", else the installed show in " + InstalledShowDir() + " (only read).";
  app.footer(
      "The show recorded is the one the intro plays: ./zemlo99.ks with ./data/ when the working "
      "directory holds that archive" +
      installed + " The outputs go to the --out folder.");
  app.add_option("--seconds", options.seconds,
                 "Virtual seconds of each pass before its key press (default 10)");
  app.add_option("--fps", options.fps, "Console updates per virtual second (default 50)");
  app.add_option("--loop", options.loop, "Loop the intro N times; pass N ends as Escape would");
  app.add_flag("--windowed", options.windowed, "Windowed instead of full screen");
  app.add_flag("--debug", options.debug, "Turn the debug screen on and save it as debug.txt");
  app.add_option("--rate", options.rate,
                 "Mixing rate in Hz: 44100 (default), 22050, 11025 or 8000");
  app.add_option("--out", options.out, "Output folder (default capture)");
  // One number per --frame, repeated: the option never takes the words after its own.
  std::vector<long long> frames;
  app.add_option("--frame", frames,
                 "Write only this frame's PNG (numbered from 0; repeat for more)")
      ->type_name("N")
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  app.add_option("--video", options.video,
                 "Encode frames and audio into this video file (ffmpeg, H.264 and AAC); without "
                 "--out no other files are written");

  return ToolMain("zemlo99-capture", app, argc, argv, [&]() -> ToolResult {
    // Ranges checked here rather than by the parser's validators, whose
    // messages print the type's whole range.
    if (!InRange(options.seconds, kMaxSeconds))
      return ToolUsage("--seconds must be above 0 and at most 86400");
    if (!InRange(options.fps, kMaxFps)) return ToolUsage("--fps must be above 0 and at most 1000");
    if (app.count("--loop") && (options.loop < 1 || options.loop > kMaxLoop)) {
      return ToolUsage("--loop must be a whole number from 1 to 10000");
    }
    int rate_index = 0;
    if (!CaptureRateIndex(options.rate, rate_index))
      return ToolUsage("--rate must be 44100, 22050, 11025 or 8000");
    if (options.out.empty()) return ToolUsage("--out needs a folder name");
    for (const long long frame : frames) {
      if (frame < 0) return ToolUsage("--frame must be a whole number from 0");
      options.only_frames.push_back(static_cast<uint64_t>(frame));
    }

    // Only the video wanted: no picture files at all, the frames go straight to ffmpeg.
    options.files = options.video.empty() || app.count("--out") > 0 || !options.only_frames.empty();
    const auto start = std::chrono::steady_clock::now();
    Progress progress(static_cast<uint64_t>(std::max(1, options.loop)) *
                      static_cast<uint64_t>(std::llround(options.seconds * options.fps)));
    if (StdoutIsTerminal()) options.progress = [&progress](uint64_t done) { progress.Show(done); };
    const CaptureResult result = RunCapture(options);
    progress.End();
    if (!result.ok) return ToolFailed(result.error);
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double shown = static_cast<double>(result.frames) / options.fps;
    const std::string where = options.files ? options.out : options.video;
    std::printf("zemlo99-capture: %llu frames, %llu audio frames in %s",
                static_cast<unsigned long long>(result.frames),
                static_cast<unsigned long long>(result.audio_frames), where.c_str());
    if (!options.video.empty()) {
      std::printf("%s%s: %.1f s of video in %.1f s, %.1fx real time",
                  options.files ? ", video " : "", options.files ? options.video.c_str() : "",
                  shown, took, took > 0 ? shown / took : 0.0);
    }
    std::printf("\n");
    return ToolDone();
  });
}
