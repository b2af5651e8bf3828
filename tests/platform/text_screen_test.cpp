// The text-cell dump that tests and tools read the debug screen through.
#include "text_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace zemlo99;

namespace {

TEST(TextScreen, DumpIsTwentyFiveTrimmedLines) {
  uint8_t cells[4000] = {};
  const auto put = [&](int row, int col, const char* text, uint8_t attr) {
    for (size_t i = 0; i < std::strlen(text); ++i) {
      cells[2 * (row * 80 + col + static_cast<int>(i))] = static_cast<uint8_t>(text[i]);
      cells[2 * (row * 80 + col + static_cast<int>(i)) + 1] = attr;
    }
  };
  for (int x = 0; x < 80; ++x) cells[2 * x + 1] = 0x70;  // banner bar: character 0, inverse
  put(0, 12, "Quorvath Demo System", 0x70);
  put(1, 0, "Console open.", 0x02);
  put(2, 3, "a b  ", 0x02);  // inner blanks stay, trailing ones go
  put(24, 0, std::string(80, 'x').c_str(), 0x02);

  const std::string dump = TextScreenDump(cells);
  std::string expected = std::string(12, ' ') + "Quorvath Demo System\nConsole open.\n   a b\n";
  for (int row = 3; row < 24; ++row) expected += "\n";
  expected += std::string(80, 'x') + "\n";
  EXPECT_EQ(dump, expected);
  EXPECT_EQ(TextScreenDump(nullptr), "");
}

}  // namespace
