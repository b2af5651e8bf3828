// The invitation format: how each kind of line is read, which files are refused, and
// how the lines come out on the info picture (sizes, centring, wrapping, space,
// letters beyond ASCII, a missing glyph, a text too long for the sheet).
#include "invitation_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "default_fonts.h"
#include "info_text.h"
#include "scene_style.h"

using namespace zemlo99;

namespace {

// All cases go into a single file, and result i is checked against case i. The parser must
// therefore return one entry per input line, blank lines and rules included: a line dropped or
// split would shift the ones after it.
TEST(InvitationFormat, EachKindOfLine) {
  struct Case {
    const char* line;
    InviteStyle style;
    const char* text;
  };
  const Case cases[] = {
      {"# Blåbær 2027", InviteStyle::Title, "Blåbær 2027"},
      {"## Schedule", InviteStyle::Heading, "Schedule"},
      {"- Friday 12:00 – doors open", InviteStyle::Item, "Friday 12:00 – doors open"},
      {"---", InviteStyle::Rule, ""},
      {"------", InviteStyle::Rule, ""},
      {"", InviteStyle::Gap, ""},
      {" \t ", InviteStyle::Gap, ""},
      {"Three days of demos.", InviteStyle::Paragraph, "Three days of demos."},
      {"  ## Indented heading  ", InviteStyle::Heading, "Indented heading"},
      {"#no space is text", InviteStyle::Paragraph, "#no space is text"},
      {"-- two dashes are text", InviteStyle::Paragraph, "-- two dashes are text"},
      {"### deeper is text", InviteStyle::Paragraph, "### deeper is text"},
      {"tab\tinside", InviteStyle::Paragraph, "tab inside"},
  };
  // One file with a byte-order mark and CRLF line ends holds every case in order.
  std::string file = "\xEF\xBB\xBF";
  // The last case gets a CRLF too, so the size check below shows that a final line end closes its
  // line and does not open an empty one.
  for (const Case& c : cases) file += std::string(c.line) + "\r\n";
  InvitationText text;
  std::string error;
  ASSERT_TRUE(ParseInvitation(file, &text, &error)) << error;
  // A fatal check, because the loop below indexes text.lines by case number.
  ASSERT_EQ(text.lines.size(), std::size(cases)) << "the last line end adds no line";
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].line);
    EXPECT_EQ(text.lines[i].style, cases[i].style);
    EXPECT_EQ(text.lines[i].text, cases[i].text);
  }
}

// The message must match in full, and its line numbers count from 1. The last two UTF-8 cases have
// no line end, so bad bytes must also be caught where the file simply stops.
TEST(InvitationFormat, RefusesWhatCannotBeShownAsWritten) {
  struct Case {
    const char* name;
    std::string file;
    const char* error;
  };
  // C3 opens a two-byte sequence that 28 cannot continue; C0 AF is '/' in two bytes instead of
  // one; ED A0 80 would decode to U+D800. The first literal is split after \x28 because a hex
  // escape takes in the hex digits that follow it, and b is one.
  const Case cases[] = {
      {"broken sequence",
       "# Title\nBl\xC3\x28"
       "b\n",
       "line 2 is not UTF-8"},
      {"Latin-1 byte", "caf\xE9\n", "line 1 is not UTF-8"},
      {"overlong slash", "ok\nok\n\xC0\xAF\n", "line 3 is not UTF-8"},
      {"surrogate", "\xED\xA0\x80", "line 1 is not UTF-8"},
      {"cut off at the end", "ok\n\xE2\x80", "line 2 is not UTF-8"},
      {"control character", "ok\nbell\x07\n", "line 2 holds a control character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InvitationText text;
    std::string error;
    EXPECT_FALSE(ParseInvitation(c.file, &text, &error));
    EXPECT_EQ(error, c.error);
  }
}

// ---- on the info picture ----------------------------------------------------------

// A run of rows that hold ink (anything but the key colour), and its ink's columns.
struct Band {
  // Keeping the left + right sum undivided saves half columns: ink over columns 100 to 300 has
  // right = 301 and a doubled centre of 401.
  int32_t top, bottom, left, right;  // bottom and right exclusive
  int32_t Height() const { return bottom - top; }
  int32_t Width() const { return right - left; }
  int32_t Centre2() const { return left + right; }  // twice the centre column
};

// Goes down the rows and joins neighbouring ones that hold ink; a row without ink ends the band.
// Ink in rows 10-19 and 25-30 gives the bands {10, 20} and {25, 31}. A line of text is one band as
// long as no blank row runs through its letters.
std::vector<Band> InkBands(const Picture& c) {
  std::vector<Band> bands;
  bool open = false;
  for (int32_t y = 0; y < c.height; ++y) {
    // Starts as an empty range, left beyond right, so a row without ink still has left >= right
    // after the scan. A single inked pixel at x = 5 gives 5 and 6.
    int32_t left = c.width, right = 0;
    for (int32_t x = 0; x < c.width; ++x)
      if (c.At(x, y) != kInfoColourKey) left = std::min(left, x), right = std::max(right, x + 1);
    if (left < right) {
      if (!open) bands.push_back({y, y + 1, left, right}), open = true;
      // Taken afresh for each inked row, after the push_back, which may move the bands in memory.
      // For a band just opened the update below changes nothing.
      Band& b = bands.back();
      b.bottom = y + 1, b.left = std::min(b.left, left), b.right = std::max(b.right, right);
    } else {
      open = false;
    }
  }
  return bands;
}

class InfoSheetTest : public ::testing::Test {
 protected:
  // Takes a file's text through the parser and the typesetter, as the tests below need it. The
  // parse check is EXPECT because gtest's ASSERT macros cannot be used in a function that returns
  // a value.
  static InfoSheet Set(const std::string& file) {
    // Read on the first call and shared by the later ones in the same process.
    static const ShowFonts fonts = ReadDefaultFonts();
    InvitationText text;
    std::string error;
    EXPECT_TRUE(ParseInvitation(file, &text, &error)) << error;
    return SetInfoText(text.lines, fonts, InfoPlace::Top);
  }
};

TEST_F(InfoSheetTest, EachKindOfLineHasItsOwnLookCentredOnTheSheet) {
  // The same word in four styles, so a difference in height or width comes from the style and not
  // from the letters.
  const InfoSheet sheet = Set("# Hamburg\n## Hamburg\nHamburg\n- Hamburg\n---\n");
  ASSERT_EQ(sheet.problem, InfoProblem::None);
  ASSERT_EQ(sheet.picture.width, kInfoWidth);
  ASSERT_EQ(sheet.picture.height, kInfoPeriod);
  const std::vector<Band> bands = InkBands(sheet.picture);
  // The references below need all five bands, so a wrong count has to stop the test here.
  ASSERT_EQ(bands.size(), 5u);
  const Band &title = bands[0], &heading = bands[1], &text = bands[2], &item = bands[3],
             &rule = bands[4];
  EXPECT_GE(title.top, kInfoMargin) << "clear of the sheet's start";
  EXPECT_LT(title.top, kInfoMargin + 40) << "a short text starts near the top";
  EXPECT_GT(title.Height(), heading.Height());
  EXPECT_GT(heading.Height(), text.Height());
  EXPECT_GT(title.Width(), heading.Width());
  EXPECT_GT(heading.Width(), text.Width());
  EXPECT_EQ(item.Height(), text.Height()) << "a list item is running text's size";
  EXPECT_LE(rule.Height(), 2);
  EXPECT_GE(rule.Width(), 200);
  // For centred ink left + right equals the sheet's width. The 3 is in doubled columns, so ink may
  // sit one and a half columns off.
  for (const Band& b : bands) EXPECT_NEAR(b.Centre2(), kInfoWidth, 3) << "band at row " << b.top;
  // the item's colour is not the running text's
  auto ink = [&](const Band& b) {
    for (int32_t y = b.top; y < b.bottom; ++y)
      for (int32_t x = b.left; x < b.right; ++x)
        if (sheet.picture.At(x, y) != kInfoColourKey) return sheet.picture.At(x, y);
    // Not reached for a band from InkBands, which has ink in its rows, but the lambda must return
    // a value on this path too.
    return kInfoColourKey;
  };
  EXPECT_NE(ink(item), ink(text));
}

// Compares distances between the tops of the two words, so it does not matter where the text
// starts on the sheet. If the distances were 24, 40 and 56 rows, gap would be 16 and the second
// blank line would have to add 16 again.
TEST_F(InfoSheetTest, BlankLinesMakeSpace) {
  const std::vector<Band> tight = InkBands(Set("Hamburg\nHamburg\n").picture);
  const std::vector<Band> one = InkBands(Set("Hamburg\n\nHamburg\n").picture);
  const std::vector<Band> two = InkBands(Set("Hamburg\n\n\nHamburg\n").picture);
  ASSERT_EQ(tight.size(), 2u);
  ASSERT_EQ(one.size(), 2u);
  ASSERT_EQ(two.size(), 2u);
  const int32_t gap = (one[1].top - one[0].top) - (tight[1].top - tight[0].top);
  EXPECT_GE(gap, 10);
  EXPECT_EQ((two[1].top - two[0].top) - (one[1].top - one[0].top), gap);
}

TEST_F(InfoSheetTest, LongLinesWrapToTheWindowAndLongWordsBreak) {
  // The 90 letters W have no space between them, so they can be made to fit only by breaking
  // inside the word. The loop below also sets them as a heading, in larger type.
  std::string paragraph, item = "- ", word(90, 'W');
  for (int i = 0; i < 40; ++i) paragraph += "wrapping words ";
  for (int i = 0; i < 20; ++i) item += "listed ";
  for (const std::string& line : {paragraph, item, word, "## " + word}) {
    SCOPED_TRACE(line.substr(0, 20));
    const InfoSheet sheet = Set(line + "\n");
    ASSERT_EQ(sheet.problem, InfoProblem::None);
    const std::vector<Band> bands = InkBands(sheet.picture);
    // Two bands or more show that the line did wrap; without this, a line cut off at the edge
    // could pass the width check.
    EXPECT_GE(bands.size(), 2u);
    for (const Band& b : bands) {
      EXPECT_LE(b.Width(), 545) << "row " << b.top;
      // The rows are checked one by one, so a short last row must be centred by itself and not
      // start where the row above does.
      EXPECT_NEAR(b.Centre2(), kInfoWidth, 3);
    }
  }
}

TEST_F(InfoSheetTest, LettersBeyondAsciiAreSetAsLetters) {
  // As UTF-8 each of these is one glyph; read byte by byte they would be two.
  const InfoSheet proper = Set("æøåéü\n");
  // The UTF-8 bytes of the line above, each turned into a character of its own: æ is C3 A6, which
  // gives Ã and ¦. Five letters become ten.
  const InfoSheet mangled = Set("Ã¦Ã¸Ã¥Ã©Ã¼\n");
  ASSERT_EQ(proper.problem, InfoProblem::None);
  ASSERT_EQ(mangled.problem, InfoProblem::None);
  // Accents may stand apart from their letters: measure all the ink together.
  auto width = [](const Picture& c) {
    int32_t left = c.width, right = 0;
    for (const Band& b : InkBands(c))
      left = std::min(left, b.left), right = std::max(right, b.right);
    return right - left;
  };
  // Also rules out a sheet without ink, for which the lambda returns 0 minus the sheet's width.
  EXPECT_GT(width(proper.picture), 40);
  // Asks in whole numbers for less than two thirds of the mangled width: 60 against 100 passes
  // (180 < 200), 70 against 100 does not (210).
  EXPECT_LT(width(proper.picture) * 3, width(mangled.picture) * 2);
}

// Here sheet.line counts from 0 and blank lines count, so the third line of the first file is 2,
// unlike in the parser's messages. Both files lack two glyphs, and the first in reading order is
// the one reported. The title case must name the bold font.
TEST_F(InfoSheetTest, AGlyphTheFontLacksIsNamedWithItsLine) {
  struct Case {
    const char* file;
    size_t line;
    char32_t code_point;
    const char* font;
  };
  const Case cases[] = {
      {"ok\n\nGrüße aus 中国\n", 2, U'\u4E2D', ZEMLO_FONT_SANS},
      {"# Party in 北京\n", 0, U'\u5317', ZEMLO_FONT_SANS_BOLD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const InfoSheet sheet = Set(c.file);
    EXPECT_EQ(sheet.problem, InfoProblem::MissingGlyph);
    EXPECT_TRUE(sheet.picture.Empty());
    EXPECT_EQ(sheet.line, c.line);
    EXPECT_EQ(sheet.code_point, c.code_point);
    EXPECT_EQ(sheet.font, c.font);
  }
}

TEST_F(InfoSheetTest, TooLongATextNamesTheFirstLineThatDoesNotFit) {
  std::vector<std::string> lines;
  for (int i = 0; i < 150; ++i)
    lines.push_back(i % 10 == 0 ? "## Section" : "line " + std::to_string(i));
  // Builds a file from the first count lines, so the same text can be set again cut at a chosen
  // line.
  auto join = [&](size_t count) {
    std::string file;
    for (size_t i = 0; i < count; ++i) file += lines[i] + "\n";
    return file;
  };
  const InfoSheet sheet = Set(join(lines.size()));
  ASSERT_EQ(sheet.problem, InfoProblem::TooLong);
  EXPECT_TRUE(sheet.picture.Empty());
  EXPECT_EQ(sheet.rows_available, kInfoPeriod - 2 * kInfoMargin);
  EXPECT_GT(sheet.rows_needed, sheet.rows_available);
  // The line number becomes a line count below. Being less than lines.size() keeps join(sheet.line
  // + 1) within the vector.
  ASSERT_GT(sheet.line, 10u);
  ASSERT_LT(sheet.line, lines.size());
  // Exactly the lines before it fit.
  EXPECT_EQ(Set(join(sheet.line)).problem, InfoProblem::None);
  // One line more, the reported one, must bring the failure back. Together with the check above,
  // this pins the reported line to the exact limit.
  EXPECT_EQ(Set(join(sheet.line + 1)).problem, InfoProblem::TooLong);
}

TEST_F(InfoSheetTest, AnUnreadableFontIsNamed) {
  InvitationText text;
  std::string error;
  ASSERT_TRUE(ParseInvitation("hello\n", &text, &error));
  // Bytes FreeType cannot read as a font, as either of the two.
  const ShowFonts good = ReadDefaultFonts();
  const FontFile broken{"broken.ttf", {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}};
  const ShowFonts cases[] = {
      {broken, good.bold}, {good.regular, broken}, {{"empty.ttf", {}}, broken}};
  for (const ShowFonts& fonts : cases) {
    const InfoSheet sheet = SetInfoText(text.lines, fonts, InfoPlace::Top);
    EXPECT_EQ(sheet.problem, InfoProblem::FontUnreadable);
    // This comes to broken.ttf in all three cases: through the regular font in the first, through
    // the bold one in the others. In the third case both fonts are unreadable, and the bold one
    // must be named.
    EXPECT_EQ(sheet.font, fonts.bold.name == "broken.ttf" ? "broken.ttf" : fonts.regular.name);
  }
}

}  // namespace
