// main.cpp - zemlo99-capture: plays the intro headless in the working
// directory and records every console update, the music, the debug screen
// and the error report; optionally muxes them into a video with ffmpeg.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "capture.h"
#include "video_mux.h"

int main(int argc, char** argv) {
  CaptureOptions options;
  CLI::App app{"Records the Zemlo 99 intro headless, frame by frame."};
  app.add_option("--seconds", options.seconds, "Virtual seconds of each pass before its key press")
      ->check(CLI::PositiveNumber);
  app.add_option("--fps", options.fps, "Console updates per virtual second")->check(CLI::PositiveNumber);
  app.add_option("--loop", options.loop, "Loop the intro; pass N ends as Escape would")
      ->check(CLI::PositiveNumber);
  app.add_flag("--windowed", options.windowed, "Windowed instead of full screen");
  app.add_flag("--debug", options.debug, "Turn the debug screen on and save it as debug.txt");
  app.add_option("--rate", options.rate, "Mixing rate in Hz")->check(CLI::IsMember({44100, 22050, 11025, 8000}));
  app.add_option("--out", options.out, "Output folder");
  app.add_option("--video", options.video, "Mux frames and audio into this video file (ffmpeg)");
  CLI11_PARSE(app, argc, argv);

  const CaptureResult result = RunCapture(options);
  if (!result.ok) {
    std::fprintf(stderr, "zemlo99-capture: %s\n", result.error.c_str());
    return 1;
  }
  std::printf("zemlo99-capture: %llu frames, %llu audio frames in %s\n",
              static_cast<unsigned long long>(result.frames),
              static_cast<unsigned long long>(result.audio_frames), options.out.c_str());
  if (!options.video.empty()) {
    std::string error;
    if (!MuxVideo(options.out, options.fps, result.frames, options.video, error)) {
      std::fprintf(stderr, "zemlo99-capture: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
