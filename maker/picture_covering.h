// picture_covering.h - a picture file's bytes decoded and scaled to cover a screen.
//
//   Picture bg;
//   std::string error;
//   if (!DecodePictureCovering(file_bytes, "party.jpg", 640, 480, &bg, &error)) ...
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
