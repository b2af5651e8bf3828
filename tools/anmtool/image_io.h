// image_io.h - reading and writing picture files for anmtool, through stb.
//
//   Picture pic;
//   std::string error;
//   if (!ReadPicture("in.png", &pic, &error)) ...      // PNG, TGA, PPM and more
//   ResizePicture(pic, 192, 144);
//   WritePicture("out.ppm", pic.pixels.data(), pic.width, pic.height, &error);
//
// Pictures are the tools' Picture (picture.h). Written files are PNG for a name
// ending in ".png" and binary PPM (P6) for ".ppm". Results are bool, with the
// reason in *error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"
#include "picture_reading.h"

// Regular files only; the reason always says why (missing, damaged, not a picture).
bool ReadPicture(const std::string& path, Picture* picture, std::string* error);
// Area-resampled to width x height.
bool ResizePicture(Picture& picture, int32_t width, int32_t height);
// Whether the name ends in a picture extension ReadPicture knows (any letter case);
// anything else is taken for a video.
bool IsPictureName(const std::string& path);
// Whether the name ends in an extension WritePicture knows.
bool IsWritableName(const std::string& path);
bool WritePicture(const std::string& path, const uint32_t* pixels, int32_t width, int32_t height,
                  std::string* error);
