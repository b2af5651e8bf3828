// Scaled and clipped copies between surfaces and onto the console.
#include "surface.h"

#include <gtest/gtest.h>

#include <set>

#include "console.h"
#include "headless.h"

using namespace zemlo99;

namespace {

// A surface whose pixel (x, y) holds y * 1000 + x, so every copied pixel tells
// where it came from.
Surface Numbered(int32_t w, int32_t h) {
  Surface s(w, h, Format32());
  uint32_t* px = s.Lock();
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) px[y * w + x] = static_cast<uint32_t>(y * 1000 + x);
  return s;
}

TEST(Surface, NewSurfaceReadsAsZero) {
  Surface s(7, 5, Format32());
  for (int i = 0; i < 35; ++i) EXPECT_EQ(s.Lock()[i], 0u);
}

TEST(Surface, SqueezedBoxDropsEveryNinthRow) {
  const Surface box = Numbered(192, 144);
  Surface target(640, 480, Format32());
  box.Copy(target, Area{0, 0, 192, 144}, Area{413, 324, 605, 452});

  std::set<uint32_t> rows_seen;
  const uint32_t* px = target.Lock();
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 192; ++x) {
      const uint32_t v = px[(324 + y) * 640 + 413 + x];
      ASSERT_EQ(v % 1000, static_cast<uint32_t>(x));  // width unscaled
      ASSERT_EQ(v / 1000, static_cast<uint32_t>(y * 144 / 128));
    }
    rows_seen.insert(px[(324 + y) * 640 + 413] / 1000);
  }
  for (uint32_t r = 0; r < 144; ++r) EXPECT_EQ(rows_seen.count(r) == 0, r % 9 == 8) << "row " << r;
  // Nothing outside the box was touched.
  EXPECT_EQ(px[323 * 640 + 413], 0u);
  EXPECT_EQ(px[452 * 640 + 413], 0u);
  EXPECT_EQ(px[324 * 640 + 412], 0u);
  EXPECT_EQ(px[324 * 640 + 605], 0u);
}

TEST(Surface, UpscaleRepeatsPixels) {
  const Surface src = Numbered(2, 2);
  Surface dst(4, 4, Format32());
  src.Copy(dst, Area{0, 0, 2, 2}, Area{0, 0, 4, 4});
  const uint32_t expect[16] = {0,    0,    1,    1,    0,    0,    1,    1,
                               1000, 1000, 1001, 1001, 1000, 1000, 1001, 1001};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(dst.Lock()[i], expect[i]) << i;
}

struct ClipCase {
  const char* name;
  Area source;
  Area destination;
  int32_t first_x, first_y;  // first destination pixel written
  uint32_t first_value;      // what it holds
  int written;               // destination pixels written
};

// Areas that reach past either surface are clipped, never read or written
// outside (the sanitizer build checks the "never").
TEST(Surface, CopiesAreClipped) {
  const ClipCase cases[] = {
      {"destination off the right and bottom", {0, 0, 4, 4}, {6, 6, 10, 10}, 6, 6, 0, 4},
      {"destination off the left and top", {0, 0, 4, 4}, {-2, -3, 2, 1}, 0, 0, 3002, 2},
      {"source off the surface", {6, 6, 10, 10}, {0, 0, 4, 4}, 0, 0, 6006, 4},
      {"wholly outside", {0, 0, 4, 4}, {20, 20, 24, 24}, -1, -1, 0, 0},
      {"empty area", {0, 0, 0, 4}, {0, 0, 4, 4}, -1, -1, 0, 0},
      {"inverted area", {4, 4, 0, 0}, {0, 0, 4, 4}, -1, -1, 0, 0},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Surface src = Numbered(8, 8);
    Surface dst(8, 8, Format32());
    for (int i = 0; i < 64; ++i) dst.Lock()[i] = 0xDEAD;
    src.Copy(dst, c.source, c.destination);
    int written = 0;
    for (int i = 0; i < 64; ++i) written += dst.Lock()[i] != 0xDEAD;
    EXPECT_EQ(written, c.written);
    if (c.first_x >= 0) {
      EXPECT_EQ(dst.Lock()[c.first_y * 8 + c.first_x], c.first_value);
    }
  }
}

TEST(Surface, CopiesToTheConsolePersistAcrossUpdates) {
  HeadlessReset();
  Console console;
  console.Open("t", 16, 8, Format32(), 2);
  const Surface left = Numbered(8, 8);
  left.Copy(console, Area{0, 0, 8, 8}, Area{0, 0, 8, 8});
  console.Update();
  Surface right(8, 8, Format32());
  for (int i = 0; i < 64; ++i) right.Lock()[i] = 0xABCDEF;
  right.Copy(console, Area{0, 0, 8, 8}, Area{8, 0, 16, 8});
  console.Update();
  const auto& shown = HeadlessLastPicture();
  ASSERT_EQ(shown.size(), 128u);
  EXPECT_EQ(shown[7 * 16 + 3], 7003u);  // copied before the first update, still there
  EXPECT_EQ(shown[7 * 16 + 12], 0xABCDEFu);
}

}  // namespace
