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
/// @file
/// The text screen: a second window that shows the debug screen's 80 x 25 cells like a monochrome
/// monitor.
#pragma once

#include <cstdint>
#include <string>

namespace zemlo99 {

/// Opens the text screen's window on cells, kTextCellBytes bytes (text_grid.h)
/// that stay the caller's and must outlive the window (DebugCells() does). False
/// when no window can be opened; the headless backend opens none and answers
/// whether cells is set. Main thread only, like the console.
bool TextScreenOpen(const uint8_t* cells);
/// Redraws the window from the cells; cheap when they are unchanged. Harmless
/// when the screen is closed.
void TextScreenRefresh();
/// Closes the window; harmless when it is closed.
void TextScreenClose();

/// The cells as 25 lines of text, each ended by '\n': empty cells (character 0)
/// as spaces, trailing spaces trimmed. cells holds kTextCellBytes bytes.
std::string TextScreenDump(const uint8_t* cells);

}  // namespace zemlo99
