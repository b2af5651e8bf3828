// debug_screen.h - the developers' log screen: 80 x 25 character cells.
//
//   DebugInit(true, false);          // blank screen, banner on row 0, next line goes to row 1
//   DebugPrint("Console open.");    // row 1, attribute 0x02
//   const uint8_t* cells = zemlo99::DebugCells();  // 4000 bytes: character, attribute per cell
//
// Row 0 is a fixed inverse-video banner; log lines fill rows 1 to 24 and the
// screen scrolls (banner excepted) when the 25th line arrives. With the screen
// disabled nothing is written to the cells; the echo flag copies every line to
// standard output on its own. Neither call reports a result.
//
// This is a leaf library: the archive logs through it without depending on the
// rest of the driver. A viewer (the platform's text screen) draws the cells; it
// may ask to be told when a line arrives.
#pragma once

#include <cstdint>

#include "text_grid.h"

namespace zemlo99 {

// The screen's cells, in the size every viewer reads (text_grid.h).
inline constexpr int kDebugColumns = kTextColumns;
inline constexpr int kDebugRows = kTextRows;
inline constexpr int kDebugCellBytes = kTextCellBytes;

inline constexpr uint8_t kDebugAttrText = 0x02;
inline constexpr uint8_t kDebugAttrBanner = 0x70;
inline constexpr int kDebugBannerColumn = 12;
inline constexpr const char* kDebugBanner = "Quorvath Demo System";

}  // namespace zemlo99

void DebugInit(bool enable, bool echo);
void DebugPrint(const char* text);

namespace zemlo99 {

// The cell buffer: cell (x, y) is at byte 2 * (y * 80 + x), character then attribute.
const uint8_t* DebugCells();

// Called after every line written into the cells (null to stop). Used by a viewer.
void DebugSetListener(void (*listener)());

}  // namespace zemlo99
