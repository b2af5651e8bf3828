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
/// @file
/// The developers' log screen of 80 x 25 character cells: DebugInit, DebugPrint, and its cells for
/// viewers.
#pragma once

#include <cstdint>

#include "text_grid.h"

namespace zemlo99 {

// The screen's cells, in the size every viewer reads (text_grid.h).
/// Columns of the debug screen.
inline constexpr int kDebugColumns = kTextColumns;
/// Rows of the debug screen: the banner and 24 log lines.
inline constexpr int kDebugRows = kTextRows;
/// Bytes of the cell buffer DebugCells returns.
inline constexpr int kDebugCellBytes = kTextCellBytes;

/// The attribute of a log line's cells.
inline constexpr uint8_t kDebugAttrText = 0x02;
/// The attribute of the banner row's cells (inverse video).
inline constexpr uint8_t kDebugAttrBanner = 0x70;
/// The column where the banner's text starts.
inline constexpr int kDebugBannerColumn = 12;
/// The banner's text on row 0.
inline constexpr const char* kDebugBanner = "Quorvath Demo System";

}  // namespace zemlo99

/// Starts the screen afresh. With enable, blanks the cells, writes the banner on
/// row 0, sends the next line to row 1 and tells the listener; without it, later
/// lines leave the cells alone. With echo every line is also logged
/// (LogLevel::Trace, with a newline), enabled or not.
void DebugInit(bool enable, bool echo);
/// Writes the zero-terminated text as the next line, scrolling rows 1-24 up when
/// the screen is full; a line longer than a row runs on into the next rows, never
/// past the last cell. Echoes and tells the listener as DebugInit set. Reports nothing.
void DebugPrint(const char* text);

namespace zemlo99 {

/// The cell buffer, kDebugCellBytes bytes in static storage, owned by the screen:
/// cell (x, y) is at byte 2 * (y * 80 + x), character then attribute.
const uint8_t* DebugCells();

/// Sets the function called after every change of the cells (null to stop), on
/// the thread that printed. Used by a viewer.
void DebugSetListener(void (*listener)());

}  // namespace zemlo99
