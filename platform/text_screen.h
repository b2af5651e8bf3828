// text_screen.h - a second window that shows an 80 x 25 text-cell buffer
// with the look of a monochrome monitor (the debug screen's viewer).
//
//   zemlo99::TextScreenOpen(zemlo99::DebugCells());   // false when no window can be opened
//   zemlo99::TextScreenRefresh();            // redraw from the cells (cheap when unchanged)
//   zemlo99::TextScreenClose();
//   std::string rows = zemlo99::TextScreenDump(zemlo99::DebugCells());  // 25 lines of text
//
// Cells are character, attribute pairs, drawn by the rule of text_cells.h.
// The headless backend opens no window.
#pragma once

#include <cstdint>
#include <string>

namespace zemlo99 {

bool TextScreenOpen(const uint8_t* cells);
void TextScreenRefresh();
void TextScreenClose();

// The cells as 25 lines of text, each ended by '\n': empty cells (character 0)
// as spaces, trailing spaces trimmed.
std::string TextScreenDump(const uint8_t* cells);

}  // namespace zemlo99
