// targa_fixtures.cpp - Targa files built byte by byte.
#include "targa_fixtures.h"

namespace fixtures {

Bytes TargaFile(uint16_t width, uint16_t height, uint8_t depth, const std::vector<uint32_t>& pixels,
                uint8_t descriptor) {
  // The bytes not set below stay zero, which also stands for no ID and no colour map.
  Bytes out(18, 0);
  out[2] = 2;
  // Low byte first: a width of 640 is stored as 80 02.
  out[12] = static_cast<uint8_t>(width);
  out[13] = static_cast<uint8_t>(width >> 8);
  out[14] = static_cast<uint8_t>(height);
  out[15] = static_cast<uint8_t>(height >> 8);
  out[16] = depth;
  out[17] = descriptor;
  out.reserve(out.size() + pixels.size() * 4);
  // At depth 32, 0xFF102030 is stored as 30 20 10 FF; other depths drop the FF.
  for (uint32_t p : pixels) {
    out.push_back(static_cast<uint8_t>(p));
    out.push_back(static_cast<uint8_t>(p >> 8));
    out.push_back(static_cast<uint8_t>(p >> 16));
    if (depth == 32) out.push_back(static_cast<uint8_t>(p >> 24));
  }
  return out;
}

Bytes SolidTarga(int width, int height, uint32_t colour) {
  // Both sides are widened before multiplying, so the pixel count is not computed in int.
  return TargaFile(
      static_cast<uint16_t>(width), static_cast<uint16_t>(height), 24,
      std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height), colour));
}

}  // namespace fixtures
