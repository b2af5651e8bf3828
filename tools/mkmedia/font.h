// font.h - text set in a TrueType font (SDL2_ttf), as coverage masks.
//
//   if (!TextInit()) ...                 // once per run; TextQuit() at the end
//   Font body;
//   if (!body.Open(ZEMLO_FONT_SANS, 18)) ...
//   Mask m = body.Render("Friday 20 August");   // empty mask for empty text
//   int32_t w = body.Width("Friday");
//   if (!body.HasGlyph(U'\u00e6')) ...
//
// Rendering needs no display. Results are values: false, an empty mask or 0.
#pragma once

#include <cstdint>
#include <string_view>

#include "mask.h"

bool TextInit();
void TextQuit();

class Font {
 public:
  Font() = default;
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // size is the pixel size of the font (its em height).
  bool Open(const char* path, int size);
  void Close();

  Mask Render(std::string_view text) const;
  int32_t Width(std::string_view text) const;
  // Whether the font has its own glyph for the code point (rather than a box).
  bool HasGlyph(char32_t code_point) const;
  // Distance from one line's top to the next one's.
  int32_t LineHeight() const;

 private:
  // The open font, defined in font.cpp: the library's types stay out of this header.
  struct Face;
  Face* face_ = nullptr;
};
