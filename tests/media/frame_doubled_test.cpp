// The double-size decoder: smoothing, pixel doubling, its one-step delay, and tints.
#include <gtest/gtest.h>

#include <vector>

#include "anim_fixtures.h"
#include "expected_pixels.h"
#include "frame.h"
#include "yuv_lut.h"

using namespace zemlo99;

namespace {

using fixtures::Half;
using fixtures::Lut;
using fixtures::PackChroma;
using fixtures::Record;
using fixtures::SolidRecord;

// Checks the double-size decoder pixel by pixel. Doubled reads a record into a fresh frame and
// decodes it with the given options, Row cuts one output row from the result, and the tests
// compare these with table colours blended by Half. The expected positions allow for the delay:
// luma row 1 first appears in full on output row 4.
std::vector<uint32_t> Doubled(const Record& r, uint32_t options) {
  CYCrCbFrame frame;
  const auto bytes = r.Bytes();
  EXPECT_GT(frame.ReadFrom(bytes.data(), bytes.size()), 0);
  // Twice the width times twice the height: 32 pixels for a 4x2 record. The filler's top byte is
  // not zero, as it is in table colours, so a pixel left unwritten shows.
  std::vector<uint32_t> px(static_cast<size_t>(4 * r.width * r.height), 0xDEADBEEF);
  frame.DecodeDoubled(px.data(), options);
  return px;
}

std::vector<uint32_t> Row(const std::vector<uint32_t>& px, int width, int y) {
  return {px.begin() + y * width, px.begin() + (y + 1) * width};
}

TEST(FrameDoubled, WhiteFourByTwo) {
  const Record white = SolidRecord(4, 2, 15, 0x820);
  ASSERT_EQ(Lut(0x820, 15), 0xFFFFFFu);
  // Luma row 1 would start on output row 4, just past this picture's four rows. Smoothing still
  // blends it with black on row 3: 0/2 + 255/2 = 127, or 0x7F.
  const auto smooth = Doubled(white, 0);
  for (int y = 0; y < 3; ++y) EXPECT_EQ(Row(smooth, 8, y), std::vector<uint32_t>(8, 0)) << y;
  EXPECT_EQ(Row(smooth, 8, 3), std::vector<uint32_t>(8, 0x7F7F7F));
  EXPECT_EQ(Doubled(white, ANIM_NO_SMOOTH), std::vector<uint32_t>(32, 0));
}

TEST(FrameDoubled, PixelDoublingShowsMiddleRowsTwoRowsLow) {
  Record r = SolidRecord(4, 4, 0, 0x820);
  // One nibble per luma row: 0, 4, 8, 12. Rows 4 and 5 show nibble 4, rows 6 and 7 nibble 8;
  // nibble 12 is never reached.
  r.luma = {0x00, 0x00, 0x44, 0x44, 0x88, 0x88, 0xCC, 0xCC};
  const auto px = Doubled(r, ANIM_NO_SMOOTH);
  const uint32_t want[8] = {0, 0, 0, 0, 0x383838, 0x383838, 0x828282, 0x828282};
  for (int y = 0; y < 8; ++y) EXPECT_EQ(Row(px, 8, y), std::vector<uint32_t>(8, want[y])) << y;
}

TEST(FrameDoubled, SmoothingAveragesNeighbours) {
  // 4x4 with distinct luma per pixel in rows 1 and 2: check the smoothing formulas
  // for the pair (B, P) at step 1, which shows luma rows 2 and 3.
  Record r = SolidRecord(4, 4, 0, 0x820);
  r.luma = {0x00, 0x00, 0x1F, 0x3A, 0x5C, 0x72, 0xE9, 0x4B};
  const auto px = Doubled(r, 0);
  auto conv = [](int row) {
    const uint8_t bytes[4][2] = {{0x00, 0x00}, {0x1F, 0x3A}, {0x5C, 0x72}, {0xE9, 0x4B}};
    std::vector<uint32_t> out;
    for (uint8_t b : bytes[row]) {
      out.push_back(Lut(0x820, b >> 4));
      out.push_back(Lut(0x820, b & 0xF));
    }
    return out;
  };
  const auto top = conv(2), bottom = conv(3);
  for (int x = 0; x < 4; ++x) {
    const bool last = x == 3;
    // The last column has no right neighbour, so its pixel is repeated instead of blended.
    const uint32_t e = last ? top[x] : Half(top[x], top[x + 1]);
    const uint32_t below = Half(top[x], bottom[x]);
    EXPECT_EQ(px[6 * 8 + 2 * x], top[x]) << x;
    EXPECT_EQ(px[6 * 8 + 2 * x + 1], e) << x;
    EXPECT_EQ(px[7 * 8 + 2 * x], below) << x;
    EXPECT_EQ(px[7 * 8 + 2 * x + 1], last ? below : Half(e, Half(bottom[x], bottom[x + 1]))) << x;
  }
  // Luma row 1 on output row 4; output row 3 averages black with it.
  const auto row1 = conv(1);
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(px[4 * 8 + 2 * x], row1[x]);
    EXPECT_EQ(px[3 * 8 + 2 * x], Half(0, row1[x]));
  }
}

TEST(FrameDoubled, AveragingWithItselfClearsLowBits) {
  const auto px = Doubled(SolidRecord(4, 4, 15, 0x820), 0);
  // 255/2 + 255/2 = 254 at the first blend; blending 254 with itself loses nothing more.
  EXPECT_EQ(px[5 * 8 + 1], 0xFEFEFEu);  // avg(e, avg(bottom, bottom)) of white rows
}

TEST(FrameDoubled, ChromaOptions) {
  // Pixel (0, 4) of a 4x4 frame doubled without smoothing shows luma row 1, block row 0.
  Record r = SolidRecord(4, 4, 9, 0);
  r.chroma = PackChroma({0x8A5, 0x111, 0x222, 0x333});
  const uint32_t tint = 0x9C3;
  // Cr is 17 + 19 = 36 and Cb is 18 + 1 = 19; each half is rounded down before the sum.
  const uint32_t mixed = (34 / 2 + 39 / 2) << 6 | (37 / 2 + 3 / 2);  // 0x8A5 with 0x9C3
  const struct {
    const char* what;
    uint32_t options, chroma, nibble, mask;
  } cases[] = {
      {"stored", 0, 0x8A5, 9, 0},
      {"tint full", ANIM_TINT_FULL, tint, 9, 0},
      {"tint mixes", ANIM_TINT, mixed, 9, 0},
      {"both: tint with low bits cleared", ANIM_TINT | ANIM_TINT_FULL, 0x9C3 & 0xFBE, 9, 0},
      {"grey", ANIM_GREY, 0x7DF, 9, 0},
      {"swap", ANIM_SWAP_CHROMA, 37 << 6 | 34, 9, 0},
      {"invert luma", ANIM_INVERT_LUMA, 0x8A5, 6, 0},
      {"invert rgb", ANIM_INVERT_RGB, 0x8A5, 9, 0xFFFFFF},
  };
  for (const auto& c : cases) {
    // The tint value is passed in every case, so the cases without a tint option also prove that
    // it has no effect alone.
    const auto px = Doubled(r, c.options | ANIM_NO_SMOOTH | tint << 20);
    EXPECT_EQ(px[4 * 8], Lut(c.chroma, c.nibble) ^ c.mask) << c.what;
  }
}

}  // namespace
