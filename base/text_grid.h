// text_grid.h - the size of the 80 x 25 text screen's cell buffer: what the debug
// screen writes and every viewer of it reads (two libraries that do not know each
// other, so the size lives here, below both).
//
//   uint8_t cells[zemlo99::kTextCellBytes];          // character, attribute per cell
//   cells[2 * (row * zemlo99::kTextColumns + col)]   // the character at (col, row)
#pragma once

namespace zemlo99 {

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kTextCells = kTextColumns * kTextRows;
inline constexpr int kTextCellBytes = 2 * kTextCells;  // 4000: character, attribute

}  // namespace zemlo99
