// jpeg_reader.h - JPEG pictures through libjpeg-turbo, scaled down by n/8 while they are
// decoded: a camera's photo of 8000 x 6000 wanted as a 640 x 480 background is decoded
// at 1000 x 750, and its full size is never held in memory.
//
//   JpegPicture jpeg;
//   std::string why;
//   if (IsJpeg(bytes) && !ReadJpegScaled(bytes, 8000, 6000, 1000, 750, &jpeg, &why)) ...
//
// Pixels are 8-bit RGB in packed rows. The reason is in words ("damaged: the file ends
// early", "damaged (Bogus marker length)"), without the file's name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

struct JpegPicture {
  int32_t width = 0;  // as decoded
  int32_t height = 0;
  int32_t full_width = 0;  // as stored
  int32_t full_height = 0;
  std::vector<uint8_t> rgb;
};

// Whether the file's bytes start as a JPEG's do.
bool IsJpeg(std::span<const uint8_t> file);

// The picture's stored size, from its header, without decoding it.
bool ReadJpegSize(std::span<const uint8_t> file, int32_t* width, int32_t* height, std::string* why);

// Decoded at the smallest of the scales 1/8, 2/8 ... 8/8 at which a region of
// region_width x region_height of the stored picture comes out at least min_width x
// min_height (at 8/8 when no scale does).
bool ReadJpegScaled(std::span<const uint8_t> file, int64_t region_width, int64_t region_height,
                    int32_t min_width, int32_t min_height, JpegPicture* picture, std::string* why);
