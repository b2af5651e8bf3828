// The animation encoder: quality, dithering, run-length choice, and what it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "anim.h"
#include "anm_encoder.h"
#include "frame.h"
#include "surface.h"

using namespace zemlo99;

namespace {

// Encodes generated pictures with EncodeFrameRecord and EncodeAnimation, decodes them again with
// CYCrCbFrame or CAnim, and measures the loss. Coding is lossy, so pictures are compared by
// FramePsnr, tile means or a channel tolerance; exact equality is asked only between two encodings
// of the same picture. Decode is the shared way back from a record to pixels. Both sides of the
// common picture size are multiples of four, so the 4x4 tiles of the dithering test cover it
// completely.
constexpr int kW = 64, kH = 48;

// The channels stay within 30 to 217, 60 to 206 and 53 to 200, so they can be packed without
// masking and none spills into its neighbour.
std::vector<uint32_t> SmoothPicture() {
  std::vector<uint32_t> px(kW * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint32_t r = static_cast<uint32_t>(30 + x * 190 / kW);
      const uint32_t g = static_cast<uint32_t>(60 + y * 150 / kH);
      const uint32_t b = static_cast<uint32_t>(200 - (x + y) * 150 / (kW + kH));
      px[y * kW + x] = r << 16 | g << 8 | b;
    }
  return px;
}

std::vector<uint32_t> Decode(const std::vector<uint8_t>& record, int w, int h) {
  CYCrCbFrame frame;
  // The frame must consume the whole record, so surplus bytes from the encoder count as a failure
  // too.
  EXPECT_EQ(frame.ReadFrom(record.data(), record.size()), static_cast<int32_t>(record.size()));
  std::vector<uint32_t> out(static_cast<size_t>(w * h));
  frame.Decode(out.data(), 0);
  return out;
}

uint32_t Flags(const std::vector<uint8_t>& record) { return record[24]; }

TEST(Encoder, SmoothPictureRoundTripsAbove30Db) {
  const auto px = SmoothPicture();
  for (bool rle : {false, true}) {
    const auto record = EncodeFrameRecord(px.data(), kW, kH, rle);
    const auto back = Decode(record, kW, kH);
    EXPECT_GE(FramePsnr(px.data(), back.data(), px.size()), 30.0) << rle;
  }
}

TEST(Encoder, DitheringKeepsGradientsFromBanding) {
  // A slow grey ramp spanning two luma steps: without dithering each 4x4 tile
  // would be one flat level and tile means would be off by up to half a step (9).
  std::vector<uint32_t> px(kW * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // The ramp runs from 80 to 116, and the multiplication copies the value into all three
      // channels: 80 becomes 0x505050.
      const uint32_t v = static_cast<uint32_t>(80 + x * 37 / kW);
      px[y * kW + x] = v * 0x010101;
    }
  const auto back = Decode(EncodeFrameRecord(px.data(), kW, kH, false), kW, kH);
  for (int ty = 0; ty < kH; ty += 4)
    for (int tx = 0; tx < kW; tx += 4) {
      double in = 0, out = 0;
      for (int y = ty; y < ty + 4; ++y)
        for (int x = tx; x < tx + 4; ++x) {
          in += px[y * kW + x] >> 8 & 0xFF;
          out += back[y * kW + x] >> 8 & 0xFF;
        }
      // The sums cover 16 pixels, so this compares tile means, in green alone. The bound of 5 lies
      // below the half step of 9, so flat undithered tiles would exceed it somewhere on the ramp.
      EXPECT_LT(std::abs(in - out) / 16, 5.0) << tx << "," << ty;
    }
}

TEST(Encoder, SolidColoursComeBackClose) {
  for (uint32_t colour :
       {0x000000u, 0xFFFFFFu, 0xFF0000u, 0x00FF00u, 0x0000FFu, 0x808080u, 0xC08040u}) {
    const std::vector<uint32_t> px(16, colour);
    const auto back = Decode(EncodeFrameRecord(px.data(), 4, 4, false), 4, 4);
    for (uint32_t got : back)
      for (int shift : {0, 8, 16})
        EXPECT_LE(std::abs(int(got >> shift & 0xFF) - int(colour >> shift & 0xFF)), 24)
            << std::hex << colour << " got " << got;
  }
}

TEST(Encoder, RunLengthOnlyWhenShorter) {
  const std::vector<uint32_t> flat(kW * kH, 0x406080);
  const auto plain = EncodeFrameRecord(flat.data(), kW, kH, false);
  const auto coded = EncodeFrameRecord(flat.data(), kW, kH, true);
  EXPECT_EQ(Flags(plain), 0u);
  EXPECT_EQ(Flags(coded), 1u);
  EXPECT_LT(coded.size(), plain.size());
  EXPECT_EQ(Decode(coded, kW, kH), Decode(plain, kW, kH));

  std::vector<uint32_t> noise(kW * kH);
  uint32_t state = 12345;
  // The unsigned state wraps at 32 bits, giving the same noise on each run; the shift keeps its
  // upper 24 bits as the colour.
  for (auto& p : noise) p = (state = state * 1103515245 + 12345) >> 8 & 0xFFFFFF;
  const auto noisy = EncodeFrameRecord(noise.data(), kW, kH, true);
  EXPECT_EQ(Flags(noisy), 0u);
  // When run lengths do not pay off, asking for them must give the very bytes of the plain record.
  EXPECT_EQ(noisy, EncodeFrameRecord(noise.data(), kW, kH, false));
}

TEST(Encoder, RefusesSizesNoFrameCanHave) {
  const std::vector<uint32_t> px(64, 0);
  // 2x2 and 6x6 have even sides but an odd number of 2x2 blocks, 1 and 9, and are refused as well.
  // An empty result is the sign of refusal.
  for (auto [w, h] : {std::pair{3, 2}, std::pair{4, 3}, std::pair{2, 2}, std::pair{6, 6},
                      std::pair{0, 4}, std::pair{-4, 2}})
    EXPECT_TRUE(EncodeFrameRecord(px.data(), w, h, false).empty()) << w << "x" << h;
  EXPECT_TRUE(EncodeAnimation({}, 4, 2, false).empty());
  // A 4x2 frame needs 8 pixels, so a picture of 7 is refused.
  EXPECT_TRUE(EncodeAnimation({std::vector<uint32_t>(7)}, 4, 2, false).empty());
}

TEST(Encoder, AnimationLoadsAndDrawsItsFrames) {
  const auto px = SmoothPicture();
  std::vector<uint32_t> inverted(px.size());
  for (size_t i = 0; i < px.size(); ++i) inverted[i] = px[i] ^ 0xFFFFFF;
  // The middle frame differs strongly from its neighbours, so drawing position 1 at step 1 also
  // checks that frames keep their order and are not blended.
  const auto file = EncodeAnimation({px, inverted, px}, kW, kH, true);
  CAnim anim;
  ASSERT_TRUE(anim.LoadFromMemory(file.data(), file.size()));
  EXPECT_EQ(anim.GetFrameCount(), 3);
  Surface surface(kW, kH, Format32());
  ASSERT_TRUE(anim.Draw(&surface, 0, 1, 1));
  EXPECT_GE(FramePsnr(inverted.data(), surface.Lock(), inverted.size()), 30.0);
}

TEST(FramePsnr, KnownValues) {
  const uint32_t a[2] = {0x000000, 0x102030}, b[2] = {0x0000FF, 0x102030};
  // Equal pictures have a mean error of zero, which gives an infinite ratio.
  EXPECT_TRUE(std::isinf(FramePsnr(a, a, 2)));
  // One channel of two pixels off by 255: MSE 255^2 / 6.
  EXPECT_NEAR(FramePsnr(a, b, 2), 10 * std::log10(6.0), 1e-9);
}

}  // namespace
