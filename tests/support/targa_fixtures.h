// targa_fixtures.h - uncompressed true-colour Targa files built byte by byte.
//
//   Bytes tga = fixtures::TargaFile(2, 1, 32, {0xFF102030, 0xFF405060});
//   Bytes bg = fixtures::SolidTarga(640, 480, 0x203040);
//
// The 18-byte header (image type 2, no ID, no colour map, width and height
// little-endian at 12 and 14, depth at 16, descriptor at 17) is followed by
// the pixels as B, G, R and, at depth 32, A.
#pragma once

#include <cstdint>
#include <vector>

#include "test_files.h"

namespace fixtures {

// Pixels in file order (bottom row first) as 0xAARRGGBB. The header's depth is
// written as given; the pixels are stored with 4 bytes at depth 32, 3 otherwise.
Bytes TargaFile(uint16_t width, uint16_t height, uint8_t depth, const std::vector<uint32_t>& pixels,
                uint8_t descriptor = 0);

// A 24-bit picture of one colour (0x00RRGGBB).
Bytes SolidTarga(int width, int height, uint32_t colour);

}  // namespace fixtures
