// text_cells.h - how the 80 x 25 text screen looks: the one rule every viewer of
// the debug screen draws its cells by (the SDL window, the Win32 window, the
// browser's panel).
//
//   for (int i = 0; i < kTextCells; ++i) {
//     const uint8_t ch = cells[2 * i], attribute = cells[2 * i + 1];
//     const TextCellLook look = TextCellLookOf(attribute);
//     fill the cell with look.paper;
//     if (look.shown && TextCellHasGlyph(ch)) draw ch in look.ink;
//     if (look.underline) draw a line under the cell in look.ink;
//   }
//
// A cell is a character byte and an attribute byte. The attributes are those of
// a monochrome display adapter, green on black:
//   (attribute & 0x77) == 0     invisible: black, whatever the character
//   (attribute & 0x77) == 0x70  inverse video: black on green
//   bit 3 (0x08)                bright green (not in inverse video)
//   (attribute & 0x07) == 1     underlined (not in inverse video)
//   anything else (0x02 among them) normal green text.
// Character bytes are Latin-1; control codes (0x00-0x1F, 0x7F-0x9F) are blank.
#pragma once

#include <cstdint>

#include "text_grid.h"

namespace zemlo99 {

struct TextRgb {
  uint8_t r, g, b;
  friend bool operator==(const TextRgb&, const TextRgb&) = default;
};

constexpr TextRgb kTextBlack = {0x00, 0x00, 0x00};
constexpr TextRgb kTextGreen = {0x33, 0xDD, 0x55};
constexpr TextRgb kTextBrightGreen = {0xAA, 0xFF, 0xBB};

struct TextCellLook {
  bool shown = false;  // false: the cell stays black
  bool inverse = false;
  bool bright = false;
  bool underline = false;
  TextRgb ink = kTextBlack;    // the character and its underline
  TextRgb paper = kTextBlack;  // the cell behind it
};

TextCellLook TextCellLookOf(uint8_t attribute);

// True when the character byte is drawn as a glyph; the others are blank cells.
bool TextCellHasGlyph(uint8_t character);

}  // namespace zemlo99
