// video_mux.h - muxes the captured frames and audio into one video file with
// the ffmpeg program, showing a progress line on standard output meanwhile.
//
//   std::string error;
//   if (!MuxVideo("capture", 50.0, 512, "intro.mp4", error)) std::fprintf(stderr, "%s\n",
//   error.c_str());
#pragma once

#include <cstdint>
#include <string>

// dir holds frame-00000.png ... and audio.wav; frames is their number.
bool MuxVideo(const std::string& dir, double fps, uint64_t frames, const std::string& file,
              std::string& error);
