// Tests of the fade table and the info text band: levels of the fade rows,
// the colour key, the top byte, and where the text wraps.
#include "info_scroller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "fade_table.h"
#include "format.h"
#include "surface.h"

using namespace zemlo99;

namespace {

// Checks the fade table and the drawing of the info text over a 640x480 target by reading pixels
// back. Band owns both surfaces and builds the table first, since the fade rows depend on it; a
// test then fills the surfaces, calls DrawInfoScroller with a text position and looks at single
// pixels or whole rows. The window is 190 rows high: rows 0 to 15 fade in, 16 to 174 are plain
// copies and 175 to 189 fade out.
constexpr uint32_t kWhite = 0x00FFFFFF;

struct Band {
  // Building the table here lets each test run alone or in any order.
  Band() : target(640, 480, Format32()), source(600, 2800, Format32()) { BuildFadeTable(); }
  void FillTarget(uint32_t value) {
    // Pixels are addressed as row * width + column, which relies on the surface rows lying next to
    // each other without padding.
    uint32_t* p = target.Lock();
    for (int i = 0; i < 640 * 480; ++i) p[i] = value;
  }
  void FillSource(uint32_t value) {
    uint32_t* p = source.Lock();
    for (int i = 0; i < 600 * 2800; ++i) p[i] = value;
  }
  void SetSourceRow(int row, uint32_t value) {
    for (int x = 0; x < 600; ++x) source.Lock()[row * 600 + x] = value;
  }
  uint32_t At(int x, int y) { return target.Lock()[y * 640 + x]; }
  // The pixel of window row k, window column 0.
  uint32_t Window(int k) { return At(kScrollerLeft, kScrollerTop + k); }
  Surface target;
  Surface source;
};

TEST(FadeTable, ScalesEachValueByItsLevel) {
  BuildFadeTable();
  struct Case {
    int level, value, expected;
  };
  // The results are level * value / 256 rounded down. 255 * 128 / 256 is 127.5, giving 127, and
  // even full level on 255 gives 254, so a fade row at level 255 still darkens slightly.
  for (const Case& c : {Case{255, 128, 127}, Case{128, 255, 127}, Case{255, 255, 254},
                        Case{16, 255, 15}, Case{240, 255, 239}, Case{1, 255, 0}}) {
    EXPECT_EQ(FadeTable[c.level * 256 + c.value], c.expected) << c.level << " " << c.value;
  }
  for (int v = 0; v < 256; ++v) EXPECT_EQ(FadeTable[v], 0) << v;
}

// White text over black: each row shows the text at that row's level.
TEST(InfoScroller, FadeRowsShowTheTextAtTheirLevels) {
  Band band;
  band.FillTarget(0);
  band.FillSource(kWhite);
  DrawInfoScroller(band.target, band.source, 0);
  struct Case {
    int row;
    uint32_t channel;
  };
  // Top rows have level 16 * row, bottom rows 16 * (190 - row). Row 15 has level 240 and shows
  // 239; row 176 has 224 and shows 223. Plain rows bypass the table and keep 255.
  for (const Case& c : {Case{0, 0}, Case{1, 15}, Case{15, 239}, Case{16, 255}, Case{174, 255},
                        Case{175, 239}, Case{176, 223}, Case{189, 15}}) {
    EXPECT_EQ(band.Window(c.row), c.channel * 0x010101) << "window row " << c.row;
  }
}

// Every fade row mixes every pair of channel values as the fade table says:
// FadeTable[Ld][under] + FadeTable[Ls][text].
TEST(InfoScroller, FadeRowsMixByTheFadeTable) {
  Band band;
  for (int y = 0; y < 2800; ++y) {
    for (int x = 0; x < 600; ++x)
      band.source.Lock()[y * 600 + x] = (x * 7 % 256) << 16 | (x % 256) << 8 | (255 - x % 256);
  }
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x)
      band.target.Lock()[y * 640 + x] =
          ((x * 3) % 256) << 16 | ((y + x) % 256) << 8 | (x / 3 % 256);
  }
  // Drawing mixes into the target in place, so the expected values need a copy of what was there
  // before.
  const Surface before = band.target;
  DrawInfoScroller(band.target, band.source, 0);
  for (int k = 0; k < kScrollerHeight; ++k) {
    if (k >= kTopFadeRows && k < kBottomFadeStart) continue;
    const int ls = k < kTopFadeRows ? 16 * k : 16 * (kScrollerHeight - k);
    // The two levels add up to 255, so the sum of two scaled channels stays below 256 and cannot
    // carry into the next channel. Row 5 has text level 80 and background level 175.
    const int ld = 255 - ls;
    for (int x = 0; x < 600; ++x) {
      const uint32_t s = band.source.Lock()[k * 600 + x];
      const uint32_t d = before.Lock()[(kScrollerTop + k) * 640 + kScrollerLeft + x];
      uint32_t expected = 0;
      // The top byte is left out of the loop, so the expected pixel has it at zero.
      for (int shift : {0, 8, 16}) {
        expected |= uint32_t(FadeTable[ld * 256 + (d >> shift & 0xFF)] +
                             FadeTable[ls * 256 + (s >> shift & 0xFF)])
                    << shift;
      }
      ASSERT_EQ(band.target.Lock()[(kScrollerTop + k) * 640 + kScrollerLeft + x], expected)
          << "window row " << k << ", column " << x;
    }
  }
}

// In row 0 the text adds nothing and what is under it drops to 255/256.
TEST(InfoScroller, TopRowOnlyDarkensWhatIsUnder) {
  Band band;
  band.FillTarget(0x00FF0180);
  band.FillSource(kWhite);
  DrawInfoScroller(band.target, band.source, 0);
  // Level 255 on the background turns FF into FE, 01 into 00 and 80 into 7F.
  EXPECT_EQ(band.Window(0), 0x00FE007Fu);
  // The last row has text level 16, which adds 15 per channel, and background level 239.
  EXPECT_EQ(band.Window(189), 0x00FD0F86u);  // 238+15, 0+15, 119+15
}

TEST(InfoScroller, KeyPixelsLeaveTheTargetInEveryRow) {
  Band band;
  // The nonzero top byte shows that key pixels are skipped and not rewritten, since a mixed pixel
  // would lose it.
  band.FillTarget(0xAB123456);
  band.FillSource(0x00336699);
  for (int y = 0; y < 2800; ++y) band.source.Lock()[y * 600 + 7] = kInfoColourKey;
  DrawInfoScroller(band.target, band.source, 0);
  for (int k = 0; k < kScrollerHeight; ++k) {
    ASSERT_EQ(band.At(kScrollerLeft + 7, kScrollerTop + k), 0xAB123456u) << "window row " << k;
    // The neighbouring column proves that the row was drawn at all, including row 0, where the
    // text itself adds nothing.
    ASSERT_NE(band.At(kScrollerLeft + 8, kScrollerTop + k), 0xAB123456u) << "window row " << k;
  }
}

TEST(InfoScroller, PlainRowsCopyAllBitsFadeRowsClearTheTopByte) {
  Band band;
  band.FillTarget(0);
  band.FillSource(0xC0102030);
  DrawInfoScroller(band.target, band.source, 0);
  // Rows 16 and 174 are the first and last plain rows; 15 and 175, checked below, are the fade
  // rows next to them.
  EXPECT_EQ(band.Window(16), 0xC0102030u);
  EXPECT_EQ(band.Window(174), 0xC0102030u);
  EXPECT_EQ(band.Window(15) >> 24, 0u);
  EXPECT_EQ(band.Window(175) >> 24, 0u);
}

TEST(InfoScroller, DrawsOnlyInsideTheWindow) {
  Band band;
  band.FillTarget(0x00010203);
  band.FillSource(kWhite);
  DrawInfoScroller(band.target, band.source, 0);
  struct Case {
    int x, y;
    bool inside;
  };
  // The columns run from 20 to 619, the 600 of the text. Screen rows 97 and 288 lie just outside
  // the 190 rows from 98 to 287.
  for (const Case& c :
       {Case{19, 150, false}, Case{20, 150, true}, Case{619, 150, true}, Case{620, 150, false},
        Case{300, 97, false}, Case{300, 113, true}, Case{300, 288, false}}) {
    EXPECT_EQ(band.At(c.x, c.y) != 0x00010203u, c.inside) << c.x << "," << c.y;
  }
}

// Position 2790: rows 2790..2799 in window rows 0..9, then rows 0..179.
TEST(InfoScroller, TextWrapsEvery2800Rows) {
  Band band;
  band.FillTarget(0);
  // Key-coloured text leaves the black target alone, so just the three marked rows can show up.
  band.FillSource(kInfoColourKey);
  band.SetSourceRow(2799, kWhite);
  band.SetSourceRow(0, kWhite);
  band.SetSourceRow(10, 0x00000077);
  DrawInfoScroller(band.target, band.source, 2790);
  for (int k = 0; k < kScrollerHeight; ++k) {
    uint32_t expected = 0;
    // Window row 9 shows text row 2799 at level 9 * 16 = 144, and 144 * 255 / 256 rounds down to
    // 143. The next row is 2800, which wraps to text row 0.
    if (k == 9) expected = 143 * 0x010101u;   // level 144
    if (k == 10) expected = 159 * 0x010101u;  // level 160
    if (k == 20) expected = 0x77;             // a plain row
    ASSERT_EQ(band.Window(k), expected) << "window row " << k;
  }

  std::unique_ptr<Surface> first = std::make_unique<Surface>(band.target);
  // The fade rows mix with what is under them, so the second drawing has to start from the same
  // black target.
  band.FillTarget(0);
  // 5590 is 2790 after one full period, so both pictures must match in every pixel.
  DrawInfoScroller(band.target, band.source, 2790 + 2800);
  EXPECT_TRUE(std::equal(first->Lock(), first->Lock() + 640 * 480, band.target.Lock()));
}

}  // namespace
