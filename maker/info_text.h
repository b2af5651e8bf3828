// info_text.h - setting invitation lines on the info picture the scroller shows.
//
//   InfoSheet sheet = SetInfoText(lines, fonts, InfoPlace::Top);   // fonts: show_fonts.h
//   if (sheet.picture.Empty()) ...   // sheet.problem says why (see InfoProblem)
//
// The picture is 600 x 2800, kInfoColourKey wherever the background shows. Every line
// is centred and wrapped to the window's width (a word wider than the window is
// broken between letters); titles and headings use the bold font. The text is kept
// kInfoMargin rows clear of both ends, so its end and its start never share the
// window; rows left over are spread around the dividers (at most 40 rows each side).
// The text block sits in the middle of the sheet, or kInfoMargin rows from its top,
// so that a short text comes into the window soon after the show starts.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "canvas.h"
#include "invitation.h"
#include "show_fonts.h"

constexpr int32_t kInfoMargin = 110;

enum class InfoPlace { Middle, Top };

enum class InfoProblem { None, FontUnreadable, MissingGlyph, TooLong };

struct InfoSheet {
  Picture picture;  // empty unless problem is None
  InfoProblem problem = InfoProblem::None;
  std::string font;  // FontUnreadable, MissingGlyph: the font's name
  size_t line = 0;   // MissingGlyph: the line's index; TooLong: the first line that does not fit
  char32_t code_point = 0;     // MissingGlyph
  int32_t rows_needed = 0;     // TooLong: rows the text takes
  int32_t rows_available = 0;  // TooLong: rows it may take
};

InfoSheet SetInfoText(std::span<const InviteLine> lines, const ShowFonts& fonts, InfoPlace place);
