// font.h - text set in a TrueType font (FreeType), as coverage masks.
//
//   Font body;
//   if (!body.Open(font_file_bytes, 18)) ...     // the bytes are copied
//   Mask m = body.Render("Friday 20 August");   // empty mask for empty text
//   int32_t w = body.Width("Friday");
//   if (!body.HasGlyph(U'\u00e6')) ...
//
// Glyphs are hinted lightly, placed on the font's unhinted advances without kerning,
// and each drawn at the whole pixel its position falls in; where glyphs overlap, their
// coverages are combined bit by bit. Rendering needs no display and no
// file. Results are values: false, an empty mask or 0.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "mask.h"

class Font {
 public:
  Font() = default;
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // size is the pixel size of the font (its em height).
  bool Open(std::span<const uint8_t> file, int size);
  void Close();

  Mask Render(std::string_view text) const;
  int32_t Width(std::string_view text) const;
  // Whether the font has its own glyph for the code point (rather than a box).
  bool HasGlyph(char32_t code_point) const;
  // Distance from one line's top to the next one's.
  int32_t LineHeight() const;
  // The font's family name ("DejaVu Sans"), or empty.
  std::string Family() const;

 private:
  // The open font, defined in font.cpp: the library's types stay out of this header.
  struct Face;
  Face* face_ = nullptr;
};
