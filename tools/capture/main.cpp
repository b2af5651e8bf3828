// main.cpp - zemlo99-capture: plays the intro headless and records every
// console update, the music, the debug screen and the error report;
// optionally muxes them into a video with ffmpeg. The show is the one the
// intro would play from the working directory (see win_main.h).
//
// Exit codes: 0 done, 1 the capture failed, 2 usage error. Every message is
// one line "zemlo99-capture: ..." on standard error.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <string>

#include "capture.h"
#include "show_place.h"
#include "video_mux.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr double kMaxSeconds = 24 * 60 * 60;  // a day of show per pass
constexpr double kMaxFps = 1000;
constexpr int kMaxLoop = 10000;

int Usage(std::string message) {
  // Parser messages may span lines; ours are always one.
  for (char& c : message) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!message.empty() && message.back() == ' ') message.pop_back();
  std::fprintf(stderr, "zemlo99-capture: %s (see zemlo99-capture --help)\n", message.c_str());
  return kExitUsage;
}

bool InRange(double value, double most) {
  return std::isfinite(value) && value > 0 && value <= most;
}

}  // namespace

int main(int argc, char** argv) {
  CaptureOptions options;
  CLI::App app{
      "Records the Zemlo 99 intro headless, frame by frame: PNG frames, a WAV of the music,"
      " picks.txt with the animations shown in order, and with --video a video made by ffmpeg.",
      "zemlo99-capture"};
  const std::string installed =
      InstalledShowDir().empty()
          ? std::string(".")
          : ", else the installed show in " + InstalledShowDir() + " (only read).";
  app.footer(
      "The show recorded is the one the intro plays: ./zemlo99.ks with ./data/ when the working "
      "directory holds that archive" +
      installed +
      " The outputs go to the --out folder.\n\nExit status: 0 done, 1 the capture failed, 2 "
      "usage error.");
  // On Windows CLI11 would read "/path" as an option; options are "-x" and "--x" everywhere.
  app.allow_windows_style_options(false);
  app.add_option("--seconds", options.seconds,
                 "Virtual seconds of each pass before its key press (default 10)");
  app.add_option("--fps", options.fps, "Console updates per virtual second (default 50)");
  app.add_option("--loop", options.loop, "Loop the intro N times; pass N ends as Escape would");
  app.add_flag("--windowed", options.windowed, "Windowed instead of full screen");
  app.add_flag("--debug", options.debug, "Turn the debug screen on and save it as debug.txt");
  app.add_option("--rate", options.rate,
                 "Mixing rate in Hz: 44100 (default), 22050, 11025 or 8000");
  app.add_option("--out", options.out, "Output folder (default capture)");
  app.add_option("--video", options.video, "Mux frames and audio into this video file (ffmpeg)");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", app.help().c_str());
    return 0;
  } catch (const CLI::ParseError& e) {
    return Usage(e.what());
  }
  // Ranges checked here rather than by the parser's validators, whose
  // messages print the type's whole range.
  if (!InRange(options.seconds, kMaxSeconds))
    return Usage("--seconds must be above 0 and at most 86400");
  if (!InRange(options.fps, kMaxFps)) return Usage("--fps must be above 0 and at most 1000");
  if (app.count("--loop") && (options.loop < 1 || options.loop > kMaxLoop)) {
    return Usage("--loop must be a whole number from 1 to 10000");
  }
  int rate_index = 0;
  if (!CaptureRateIndex(options.rate, rate_index))
    return Usage("--rate must be 44100, 22050, 11025 or 8000");
  if (options.out.empty()) return Usage("--out needs a folder name");

  const CaptureResult result = RunCapture(options);
  if (!result.ok) {
    std::fprintf(stderr, "zemlo99-capture: %s\n", result.error.c_str());
    return kExitFailure;
  }
  std::printf("zemlo99-capture: %llu frames, %llu audio frames in %s\n",
              static_cast<unsigned long long>(result.frames),
              static_cast<unsigned long long>(result.audio_frames), options.out.c_str());
  if (!options.video.empty()) {
    std::string error;
    if (!MuxVideo(options.out, options.fps, result.frames, options.video, error)) {
      std::fprintf(stderr, "zemlo99-capture: %s\n", error.c_str());
      return kExitFailure;
    }
  }
  return 0;
}
