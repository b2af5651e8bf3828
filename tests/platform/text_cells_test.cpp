// The text screen's look, which every viewer draws by: attribute rule, colours,
// and which characters have a glyph.
#include "text_cells.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace zemlo99;

namespace {

struct LookCase {
  uint8_t attribute;
  bool shown, inverse, bright, underline;
  TextRgb ink, paper;
};

constexpr TextRgb kK = kTextBlack, kG = kTextGreen, kB = kTextBrightGreen;

TEST(TextCells, AttributesFollowTheMonochromeAdapter) {
  const LookCase cases[] = {
      // attribute shown  inverse bright underline ink paper
      {0x00, false, false, false, false, kK, kK},  // cleared cell
      {0x08, false, false, false, false, kK, kK},  // bright bit alone: still invisible
      {0x80, false, false, false, false, kK, kK},  // blink bit alone: invisible
      {0x88, false, false, false, false, kK, kK},
      {0x02, true, false, false, false, kG, kK},  // log text
      {0x07, true, false, false, false, kG, kK},
      {0x0F, true, false, true, false, kB, kK},
      {0x0A, true, false, true, false, kB, kK},
      {0x01, true, false, false, true, kG, kK},  // underlined
      {0x09, true, false, true, true, kB, kK},   // bright and underlined
      {0x71, true, false, false, true, kG, kK},  // not inverse: the low bits say underline
      {0x11, true, false, false, true, kG, kK},
      {0x70, true, true, false, false, kK, kG},  // banner: inverse video
      {0x78, true, true, false, false, kK, kG},  // inverse ignores the bright bit
      {0xF0, true, true, false, false, kK, kG},  // and the blink bit
      {0xF8, true, true, false, false, kK, kG},
      {0x72, true, false, false, false, kG, kK},  // background bits with a foreground
      {0x82, true, false, false, false, kG, kK},
  };
  for (const LookCase& c : cases) {
    char name[16];
    std::snprintf(name, sizeof name, "0x%02X", c.attribute);
    SCOPED_TRACE(name);
    const TextCellLook look = TextCellLookOf(c.attribute);
    EXPECT_EQ(look.shown, c.shown);
    EXPECT_EQ(look.inverse, c.inverse);
    EXPECT_EQ(look.bright, c.bright);
    EXPECT_EQ(look.underline, c.underline);
    EXPECT_TRUE(look.ink == c.ink);
    EXPECT_TRUE(look.paper == c.paper);
  }
}

TEST(TextCells, ControlCodesHaveNoGlyph) {
  const struct {
    int first, last;
    bool glyph;
  } ranges[] = {{0x00, 0x1F, false}, {0x20, 0x7E, true}, {0x7F, 0x9F, false}, {0xA0, 0xFF, true}};
  for (const auto& range : ranges) {
    for (int c = range.first; c <= range.last; ++c) {
      EXPECT_EQ(TextCellHasGlyph(static_cast<uint8_t>(c)), range.glyph) << "character " << c;
    }
  }
}

}  // namespace
