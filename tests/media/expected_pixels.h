// expected_pixels.h - what the decoders must produce, worked out independently:
// the colour table's pixel for a chroma value and luma nibble, and the
// per-channel averages the double-size decoder blends with.
#pragma once

#include <cstdint>

#include "yuv_lut.h"

namespace fixtures {

// The colour table's pixel for a 12-bit chroma value and a luma nibble.
inline uint32_t Lut(uint32_t chroma, uint32_t nibble) {
  BuildYuvLut();
  return YuvLut[chroma * 16 + nibble];
}

// Per channel floor(a/2) + floor(b/2), and floor(a/2) + floor(a/4) + floor(b/4).
inline uint32_t ChannelWise(uint32_t a, uint32_t b, int (*f)(int, int)) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    out |= static_cast<uint32_t>(f(int(a >> shift & 0xFF), int(b >> shift & 0xFF))) << shift;
  return out;
}
inline uint32_t Half(uint32_t a, uint32_t b) {
  return ChannelWise(a, b, [](int x, int y) { return x / 2 + y / 2; });
}
inline uint32_t Quarter(uint32_t a, uint32_t b) {
  return ChannelWise(a, b, [](int x, int y) { return x / 2 + x / 4 + y / 4; });
}

}  // namespace fixtures
