// text_cells.cpp - the text screen's attribute rule and colours (text_cells.h).
#include "text_cells.h"

namespace zemlo99 {

TextCellLook TextCellLookOf(uint8_t attribute) {
  TextCellLook look;
  // The mask ignores bits 3 and 7, so 0x08, 0x80 and 0x88 are invisible too.
  if ((attribute & 0x77) == 0) return look;
  look.shown = true;
  if ((attribute & 0x77) == 0x70) {
    look.inverse = true;
    look.ink = kTextBlack;
    look.paper = kTextGreen;
    return look;
  }
  // Brightness and underline are independent: 0x09 sets both, 0x01 gives a plain green underlined
  // cell.
  look.bright = (attribute & 0x08) != 0;
  look.underline = (attribute & 0x07) == 1;
  look.ink = look.bright ? kTextBrightGreen : kTextGreen;
  look.paper = kTextBlack;
  return look;
}

bool TextCellHasGlyph(uint8_t character) {
  return (character >= 0x20 && character < 0x7F) || character >= 0xA0;
}

}  // namespace zemlo99
