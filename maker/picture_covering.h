// picture_covering.h - a picture file's bytes decoded and scaled to cover a screen.
//
//   Picture bg;
//   std::string error;
//   if (!DecodePictureCovering(file_bytes, "party.jpg", 640, 480, &bg, &error)) ...
//   Picture frame;
//   if (!CoverRgbPixels(rgb, 1920, 1080, 96, 72, &frame)) ...     // a video's frame
//
// PNG, JPEG, TGA, BMP, GIF, PSD and PNM through stb_image; JPEGs through libjpeg-turbo
// where the build has it, scaled down while decoded, so a camera's photo never takes
// its full size in memory. The largest centred crop of the wanted aspect is resampled
// in one pass. Pictures over kMaxPicturePixels are refused before they are decoded. The
// reason names the picture by `name`: "cannot read NAME: damaged: the file ends early".
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "picture.h"

bool DecodePictureCovering(std::span<const uint8_t> file, const std::string& name, int32_t width,
                           int32_t height, Picture* picture, std::string* error);

// A picture file's width and height from its header alone; false when stb_image
// cannot tell (not a picture it reads, or damaged).
bool ReadPictureSize(std::span<const uint8_t> file, int32_t* width, int32_t* height);

// Packed 8-bit RGB pixels of w x h (a video's frame) scaled the same way to cover
// width x height; false when rgb is shorter than w x h or memory runs out.
bool CoverRgbPixels(std::span<const uint8_t> rgb, int32_t w, int32_t h, int32_t width,
                    int32_t height, Picture* picture);
