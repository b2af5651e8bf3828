// text_screen_dump.cpp - the text cells as plain lines, for both backends.
#include <string>

#include "text_cells.h"
#include "text_screen.h"

namespace zemlo99 {

std::string TextScreenDump(const uint8_t* cells) {
  std::string out;
  if (!cells) return out;
  for (int y = 0; y < kTextRows; ++y) {
    std::string line;
    for (int x = 0; x < kTextColumns; ++x) {
      const uint8_t c = cells[2 * (y * kTextColumns + x)];
      line.push_back(c == 0 ? ' ' : static_cast<char>(c));
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace zemlo99
