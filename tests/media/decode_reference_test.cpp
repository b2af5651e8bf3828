// The fast full-size decoder against a plain one written straight from the
// frame format: random frames of many widths (block counts that are and are
// not multiples of the vector step, odd ones too) under every option mix.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "frame.h"
#include "media_fixtures.h"
#include "yuv_lut.h"

namespace {

struct Plane {
  int32_t width, height;
  std::vector<uint8_t> luma;      // width * height / 2 bytes
  std::vector<uint32_t> chroma;   // one 12-bit value per 2x2 block, raster order
};

Plane RandomPlane(int32_t width, int32_t height, uint32_t seed) {
  std::mt19937 rng(seed);
  Plane p{width, height, std::vector<uint8_t>(size_t(width) * height / 2),
          std::vector<uint32_t>(size_t(width / 2) * (height / 2))};
  for (auto& b : p.luma) b = uint8_t(rng());
  for (auto& q : p.chroma) q = rng() & 0xFFF;
  return p;
}

// One look-up per pixel, chroma chosen block by block as the options say.
std::vector<uint32_t> ReferenceDecode(const Plane& p, uint32_t options) {
  BuildYuvLut();
  std::vector<uint32_t> out(size_t(p.width) * p.height);
  const uint32_t m = (options & ANIM_INVERT_RGB) ? 0xFFFFFF : 0;
  size_t next = 0;
  for (int32_t r = 0; r < p.height / 2; ++r) {
    for (int32_t b = 0; b < p.width / 2; ++b) {
      uint32_t q;
      if (options & ANIM_GREY) {
        q = 0x7DF;
      } else if (options & ANIM_TINT) {
        q = options >> 20;
      } else {
        q = p.chroma[next++];
        if (options & ANIM_SWAP_CHROMA) q = (q & 0x3F) << 6 | q >> 6;
      }
      for (int32_t y = 2 * r; y < 2 * r + 2; ++y) {
        uint8_t v = p.luma[size_t(y) * (p.width / 2) + b];
        if (options & ANIM_INVERT_LUMA) v ^= 0xFF;
        out[size_t(y) * p.width + 2 * b] = YuvLut[q * 16 + (v >> 4)] ^ m;
        out[size_t(y) * p.width + 2 * b + 1] = YuvLut[q * 16 + (v & 0x0F)] ^ m;
      }
    }
  }
  return out;
}

TEST(DecodeAgainstReference, EveryWidthAndOptionMix) {
  // Block counts per row: 1 (with an even row count), 2, 3, 4, 5, 6, 7, 8, 9, 48, 96, 320.
  const std::pair<int32_t, int32_t> sizes[] = {{2, 4},  {4, 2},  {6, 4},   {8, 2},    {10, 4},  {12, 6},
                                               {14, 4}, {16, 2}, {18, 8},  {96, 72},  {192, 144}, {640, 8}};
  const uint32_t tint = 0xA5Cu << 20;
  const uint32_t options[] = {0,
                              ANIM_INVERT_RGB,
                              ANIM_INVERT_LUMA,
                              ANIM_INVERT_RGB | ANIM_INVERT_LUMA,
                              ANIM_SWAP_CHROMA,
                              ANIM_GREY,
                              ANIM_TINT | tint,
                              ANIM_SWAP_CHROMA | ANIM_INVERT_LUMA | ANIM_INVERT_RGB,
                              ANIM_NO_SMOOTH | ANIM_TINT_FULL | tint};  // bits Decode ignores
  uint32_t seed = 1;
  for (auto [w, h] : sizes) {
    const Plane plane = RandomPlane(w, h, seed++);
    fixtures::Record record;
    record.width = w;
    record.height = h;
    record.luma = plane.luma;
    record.chroma = fixtures::PackChroma(plane.chroma);
    const std::vector<uint8_t> bytes = record.Bytes();
    CYCrCbFrame frame;
    ASSERT_GT(frame.ReadFrom(bytes.data(), bytes.size()), 0) << w << "x" << h;
    for (uint32_t o : options) {
      std::vector<uint32_t> px(size_t(w) * h, 0xDEADBEEF);
      frame.Decode(px.data(), o);
      ASSERT_EQ(px, ReferenceDecode(plane, o)) << w << "x" << h << " options " << std::hex << o;
    }
  }
}

}  // namespace
