// The fast decoders against plain ones written straight from the frame
// format: random frames of many widths (block counts that are and are not
// multiples of the vector step, odd ones too) under every option mix.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "anim_fixtures.h"
#include "frame.h"
#include "yuv_lut.h"

using namespace zemlo99;

namespace {

// Compares CYCrCbFrame's Decode and DecodeDoubled, pixel for pixel, with simple decoders written
// out here. RandomPlane makes the unpacked luma and chroma; the test packs them into a record,
// lets the frame read it, and hands the same plane to ReferenceDecode and ReferenceDecodeDoubled.
// The references share YuvLut with the test's expectations but work from the unpacked values, so
// an error in reading, unpacking or colour choice shows as a difference. Width and height must be
// even, since one chroma value covers a 2x2 block and one luma byte covers two pixels.
struct Plane {
  int32_t width, height;
  std::vector<uint8_t> luma;     // width * height / 2 bytes
  std::vector<uint32_t> chroma;  // one 12-bit value per 2x2 block, raster order
};

// The same seed gives the same plane on each run, so a mismatch can be repeated. A 6x4 plane gets
// 12 luma bytes and 6 chroma values.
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
      // Grey wins over tint, and neither takes a value from the plane: `next` moves on only when
      // stored chroma is used.
      if (options & ANIM_GREY) {
        q = 0x7DF;
      } else if (options & ANIM_TINT) {
        q = options >> 20;
      } else {
        q = p.chroma[next++];
        // Exchanges the two 6-bit halves: 0xA5C, made of 0x29 and 0x1C, becomes 0x729.
        if (options & ANIM_SWAP_CHROMA) q = (q & 0x3F) << 6 | q >> 6;
      }
      for (int32_t y = 2 * r; y < 2 * r + 2; ++y) {
        uint8_t v = p.luma[size_t(y) * (p.width / 2) + b];
        if (options & ANIM_INVERT_LUMA) v ^= 0xFF;
        // The high nibble is the left pixel: 0xA3 gives 10 on the left and 3 on the right.
        out[size_t(y) * p.width + 2 * b] = YuvLut[q * 16 + (v >> 4)] ^ m;
        out[size_t(y) * p.width + 2 * b + 1] = YuvLut[q * 16 + (v & 0x0F)] ^ m;
      }
    }
  }
  return out;
}

// Clearing the low bit of each channel first keeps a channel's carry from spoiling its neighbour
// after the shift. The result rounds down: 0xFF and 0x01 give 0x7F, not 0x80. The fast decoder has
// to round the same way to match.
uint32_t Avg(uint32_t a, uint32_t b) { return ((a & 0xFEFEFE) + (b & 0xFEFEFE)) >> 1; }

// Chroma of the next block for the doubled decoder: ANIM_TINT_FULL replaces, ANIM_TINT mixes.
uint32_t DoubledChroma(const Plane& p, size_t& next, uint32_t options) {
  const uint32_t tint = options >> 20;
  uint32_t q;
  if (options & ANIM_GREY) {
    q = 0x7DF;
  } else if (options & ANIM_TINT_FULL) {
    q = tint;
  } else {
    q = p.chroma[next++];
    if (options & ANIM_SWAP_CHROMA) q = (q & 0x3F) << 6 | q >> 6;
  }
  // This mix is applied after the choice above, so it also acts on grey and on the full tint. Each
  // half is halved before the addition, which loses low bits: tint 0xA5C mixed with itself gives
  // 0xA1C.
  if (options & ANIM_TINT)
    q = ((q >> 6) / 2 + ((tint >> 6) & 0x3F) / 2) << 6 | ((q & 0x3F) / 2 + (tint & 0x3F) / 2);
  return q;
}

// Two luma rows converted per step, output one step behind, four row buffers.
std::vector<uint32_t> ReferenceDecodeDoubled(const Plane& p, uint32_t options) {
  BuildYuvLut();
  const int32_t w = p.width, h = p.height, W = 2 * w;
  const uint32_t m = (options & ANIM_INVERT_RGB) ? 0xFFFFFF : 0;
  std::vector<uint32_t> out(size_t(W) * 2 * h, 0xDEADBEEF);
  // On entry to step s, `a` and `b` hold source rows 2s-1 and 2s from the step before, and `pp`
  // and `qq` receive rows 2s+1 and 2s+2. In step 0 `a` and `b` are still black, so the picture
  // starts with black rows.
  std::vector<uint32_t> a(w, 0), b(w, 0), pp(w, 0), qq(w, 0);
  auto pixel = [&](uint32_t q, int32_t row, int32_t x) {
    uint8_t v = p.luma[size_t(row) * (w / 2) + x / 2];
    if (options & ANIM_INVERT_LUMA) v ^= 0xFF;
    return YuvLut[q * 16 + ((x % 2) ? (v & 0x0F) : (v >> 4))] ^ m;
  };
  auto smoothed = [&](const std::vector<uint32_t>& top, const std::vector<uint32_t>& bottom,
                      int32_t y) {
    for (int32_t x = 0; x < w; ++x) {
      const bool last = x == w - 1;
      // The last column has no right neighbour, so its own colour is repeated.
      const uint32_t e = last ? top[x] : Avg(top[x], top[x + 1]);
      out[size_t(y) * W + 2 * x] = top[x];
      out[size_t(y) * W + 2 * x + 1] = e;
      out[size_t(y + 1) * W + 2 * x] = Avg(top[x], bottom[x]);
      // The nesting of the averages matters because each one rounds down; averaging the four
      // pixels in another order could differ by a bit.
      out[size_t(y + 1) * W + 2 * x + 1] =
          last ? Avg(top[x], bottom[x]) : Avg(e, Avg(bottom[x], bottom[x + 1]));
    }
  };
  size_t next = 0;
  for (int32_t s = 0; s < h / 2; ++s) {
    for (int32_t blk = 0; blk < w / 2; ++blk) {
      const uint32_t q = DoubledChroma(p, next, options);
      for (int32_t x = 2 * blk; x < 2 * blk + 2; ++x) {
        pp[x] = pixel(q, 2 * s + 1, x);
        // In the last step row 2s+2 lies below the picture. `qq` then keeps old values, which are
        // not output because the loop ends.
        if (2 * s + 2 < h) qq[x] = pixel(q, 2 * s + 2, x);
      }
    }
    if (options & ANIM_NO_SMOOTH) {
      for (int32_t x = 0; x < w; ++x)
        for (int32_t k = 0; k < 4; ++k)
          out[size_t(4 * s + k) * W + 2 * x] = out[size_t(4 * s + k) * W + 2 * x + 1] =
              k < 2 ? a[x] : b[x];
    } else {
      smoothed(a, b, 4 * s);
      smoothed(b, pp, 4 * s + 2);
    }
    // Swapping hands the new rows to the next step without copying; the old buffers are
    // overwritten there.
    std::swap(a, pp);
    std::swap(b, qq);
  }
  return out;
}

TEST(DecodeAgainstReference, EveryWidthAndOptionMix) {
  // Block counts per row: 1 (with an even row count), 2, 3, 4, 5, 6, 7, 8, 9, 48, 96, 320.
  const std::pair<int32_t, int32_t> sizes[] = {{2, 4},  {4, 2},   {6, 4},     {8, 2},
                                               {10, 4}, {12, 6},  {14, 4},    {16, 2},
                                               {18, 8}, {96, 72}, {192, 144}, {640, 8}};
  const uint32_t tint = 0xA5Cu << 20;
  const uint32_t options[] = {0,
                              ANIM_INVERT_RGB,
                              ANIM_INVERT_LUMA,
                              ANIM_INVERT_RGB | ANIM_INVERT_LUMA,
                              ANIM_SWAP_CHROMA,
                              ANIM_GREY,
                              ANIM_TINT | tint,
                              ANIM_SWAP_CHROMA | ANIM_INVERT_LUMA | ANIM_INVERT_RGB,
                              ANIM_NO_SMOOTH | ANIM_INVERT_LUMA,
                              ANIM_TINT_FULL | tint,
                              ANIM_TINT | ANIM_TINT_FULL | ANIM_INVERT_RGB | tint};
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
    // One frame object serves all the option mixes, so a setting that lingered from an earlier
    // decode would show up as a mismatch.
    for (uint32_t o : options) {
      std::vector<uint32_t> px(size_t(w) * h, 0xDEADBEEF);
      frame.Decode(px.data(), o);
      ASSERT_EQ(px, ReferenceDecode(plane, o)) << w << "x" << h << " options " << std::hex << o;
      // The reference writes every output pixel, so one the decoder skips keeps this fill value
      // and fails the comparison.
      std::vector<uint32_t> big(size_t(w) * h * 4, 0xDEADBEEF);
      frame.DecodeDoubled(big.data(), o);
      ASSERT_EQ(big, ReferenceDecodeDoubled(plane, o))
          << "doubled " << w << "x" << h << " options " << std::hex << o;
    }
  }
}

}  // namespace
