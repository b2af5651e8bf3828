// The log screen: banner, rows, scrolling, echo, and the 2000-cell bound.
#include "debug_screen.h"

#include <gtest/gtest.h>

#include <string>

using namespace zemlo99;

namespace {

std::string RowText(int row) {
  std::string s;
  for (int x = 0; x < kDebugColumns; ++x) {
    const uint8_t c = DebugCells()[2 * (row * kDebugColumns + x)];
    if (c == 0) break;
    s += static_cast<char>(c);
  }
  return s;
}

uint8_t Attr(int row, int col) { return DebugCells()[2 * (row * kDebugColumns + col) + 1]; }
uint8_t Char(int row, int col) { return DebugCells()[2 * (row * kDebugColumns + col)]; }

// Takes a plain function pointer, so the lambdas passed in cannot capture; they act on the one
// global screen.
std::string Capture(void (*body)()) {
  testing::internal::CaptureStdout();
  body();
  return testing::internal::GetCapturedStdout();
}

}  // namespace

TEST(DebugScreen, DisabledWritesNothingAnywhere) {
  DebugInit(true, false);
  DebugPrint("kept");
  const std::string out = Capture([] {
    DebugInit(false, false);
    DebugPrint("lost");
  });
  EXPECT_EQ(out, "");
  EXPECT_EQ(RowText(1), "kept");  // the cells are left as they were
  EXPECT_EQ(RowText(2), "");
}

TEST(DebugScreen, EchoWorksWithTheScreenOff) {
  DebugInit(true, false);
  const std::string out = Capture([] {
    DebugInit(false, true);
    DebugPrint("hello");
    DebugPrint("");
  });
  EXPECT_EQ(out, "hello\n\n");
  EXPECT_EQ(RowText(1), "");
}

TEST(DebugScreen, InitDrawsTheBannerOnAnInverseBar) {
  DebugInit(true, false);
  EXPECT_EQ(RowText(0), "");  // row 0 starts with character 0 before the banner column
  std::string banner;
  // Columns 12 to 31 hold the 20 characters of the banner; the cells on both sides have the bar's
  // attribute but character 0.
  for (int x = 12; x < 32; ++x) banner += static_cast<char>(Char(0, x));
  EXPECT_EQ(banner, "Quorvath Demo System");
  for (int x = 0; x < kDebugColumns; ++x) EXPECT_EQ(Attr(0, x), 0x70) << x;
  EXPECT_EQ(Char(0, 11), 0);
  EXPECT_EQ(Char(0, 32), 0);
  // Byte 160 is where row 1 starts: everything below the banner must be zero, attributes included.
  for (int i = kDebugColumns * 2; i < kDebugCellBytes; ++i) ASSERT_EQ(DebugCells()[i], 0) << i;
}

TEST(DebugScreen, LinesFillRowsThenScrollBelowTheBanner) {
  DebugInit(true, false);
  for (int i = 1; i <= 24; ++i) DebugPrint(("line " + std::to_string(i)).c_str());
  EXPECT_EQ(RowText(1), "line 1");
  EXPECT_EQ(RowText(24), "line 24");
  DebugPrint("line 25");
  EXPECT_EQ(RowText(1), "line 2");
  EXPECT_EQ(RowText(23), "line 24");
  EXPECT_EQ(RowText(24), "line 25");
  EXPECT_EQ(Attr(24, 0), 0x02);
  EXPECT_EQ(Attr(24, 7), 0);  // rest of a fresh row stays cleared
  EXPECT_EQ(Char(0, 12), 'Q');
}

TEST(DebugScreen, EmptyLineTakesARow) {
  DebugInit(true, false);
  DebugPrint("");
  DebugPrint("second");
  EXPECT_EQ(RowText(1), "");
  EXPECT_EQ(RowText(2), "second");
}

TEST(DebugScreen, EightyCharactersFillOneRowExactly) {
  DebugInit(true, false);
  const std::string line(80, 'x');
  DebugPrint(line.c_str());
  EXPECT_EQ(RowText(1), line);
  // The 80th character takes the last column, and nothing may spill into row 2, not even an
  // attribute.
  EXPECT_EQ(Char(2, 0), 0);
  EXPECT_EQ(Attr(2, 0), 0);
}

TEST(DebugScreen, LongLinesRunOnButNeverPastTheLastCell) {
  DebugInit(true, false);
  // 30 lines are more than the 24 rows below the banner, so the screen is full and the next line
  // has to scroll.
  for (int i = 0; i < 30; ++i) DebugPrint("x");
  const std::string huge(500, 'y');
  DebugPrint(huge.c_str());  // lands in row 24 and is cut at the 2000th cell
  // Row 24 starts at cell 1920, so 80 of the 500 characters fit and the other 420 are dropped
  // rather than scrolled in.
  EXPECT_EQ(RowText(24), std::string(80, 'y'));
  EXPECT_EQ(RowText(23), "x");
}
