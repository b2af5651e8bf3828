// show_sources.h - what an organiser names on mkshow's command line, read for the
// show maker: the files within their limits, the pictures decoded and scaled to cover
// the screen, the videos' frames through ffmpeg, the system's fonts.
//
//   ShowSources sources;
//   sources.text = "invitation.txt";
//   sources.background = "party.jpg";            // empty: the default show's
//   sources.animations = {"clip.mp4", "logo.anm"};
//   ShowInput input;
//   std::string error;
//   if (!ReadShowSources(sources, &input, &error)) ...   // error names the file and why
//   if (!MakeShowFiles(input, &files, &made, &error)) ...
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"
#include "show_media.h"

struct ShowSources {
  std::string text;        // the invitation text file (required)
  std::string background;  // pictures stb reads; empty for the default show's
  std::string loading;
  std::string music;                    // any module libopenmpt plays
  std::string font;                     // a TrueType font; empty for DejaVu Sans (and Sans Bold)
  std::vector<std::string> animations;  // 0 … 10 videos or .anm files
};

bool ReadShowSources(const ShowSources& sources, ShowInput* input, std::string* error);

// A picture file read and scaled to cover width x height (DecodePictureCovering).
bool ReadPictureCovering(const std::string& path, int32_t width, int32_t height, Picture* picture,
                         std::string* error);
