// tga_writer.h - writes a Picture as an uncompressed 24-bit Targa picture.
//
//   std::vector<uint8_t> file = EncodeTarga(canvas);   // empty if the canvas cannot be stored
//
// The layout is the one the intro's loader reads: an 18-byte header (no
// identification field, no colour map, image type 2, width and height as
// little-endian 16-bit values, 24 bits per pixel, descriptor 0 = lower-left
// origin), then the rows bottom row first, each pixel blue, green, red.
// A pixel 0x00RRGGBB loads back as exactly that value (the top byte is always 0).
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"

std::vector<uint8_t> EncodeTarga(const Picture& canvas);
