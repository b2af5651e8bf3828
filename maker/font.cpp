// font.cpp - FreeType behind the Font class.
//
// A line is laid out in 26.6 fixed point: each glyph starts where the previous one's
// advance (unhinted, rounded to 1/64) ends, with no kerning (the look the show's text
// has always had); its lightly hinted bitmap is drawn at the whole pixel of that start.
// The line's box runs from the leftmost bitmap (or 0) to the rightmost bitmap or the
// pen's end, and from the highest bitmap (or the top) to the lowest bitmap or the
// font's height below the top.
#include "font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <vector>

#include "utf8.h"

namespace {

constexpr FT_Int32 kLoad = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;

int32_t Floor(FT_Pos v) { return static_cast<int32_t>((v & -64) / 64); }
int32_t Ceil(FT_Pos v) { return static_cast<int32_t>(((v + 63) & -64) / 64); }

struct Placed {
  FT_UInt glyph;
  FT_Pos x;  // 26.6
};

struct LaidOut {
  std::vector<Placed> glyphs;
  int32_t width = 0, height = 0, x0 = 0, y0 = 0;  // the box and where the pen starts in it
};

}  // namespace

struct Font::Face {
  std::vector<uint8_t> file;  // FreeType reads the face from it while it is open
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int32_t ascent = 0, height = 0, line_skip = 0;

  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }

  LaidOut Layout(std::string_view text) const {
    LaidOut line;
    FT_Pos x = 0;
    int32_t min_x = 0, max_x = 0, min_y = 0, max_y = height;
    for (size_t at = 0; at < text.size();) {
      char32_t c = 0;
      if (!NextCodePoint(text, &at, &c)) c = 0xFFFD, ++at;  // a byte that is not UTF-8
      const FT_UInt glyph = FT_Get_Char_Index(face, c);
      if (FT_Load_Glyph(face, glyph, kLoad) != 0) continue;
      // Loading presets the bitmap's place and size that rendering will give.
      const FT_GlyphSlot g = face->glyph;
      const int32_t left = Floor(x) + g->bitmap_left;
      const int32_t top = ascent - g->bitmap_top;
      min_x = std::min(min_x, left);
      max_x = std::max(max_x, left + static_cast<int32_t>(g->bitmap.width));
      min_y = std::min(min_y, top);
      max_y = std::max(max_y, top + static_cast<int32_t>(g->bitmap.rows));
      line.glyphs.push_back({glyph, x});
      FT_Fixed advance = 0;
      if (FT_Get_Advance(face, glyph, kLoad, &advance) == 0) x += (advance + 512) >> 10;
    }
    max_x = std::max(max_x, Floor(x));
    line.width = max_x - min_x;
    line.height = max_y - min_y;
    line.x0 = -min_x;
    line.y0 = -min_y;
    return line;
  }
};

Font::~Font() { Close(); }

bool Font::Open(std::span<const uint8_t> file, int size) {
  Close();
  auto* f = new Face;
  f->file.assign(file.begin(), file.end());
  if (FT_Init_FreeType(&f->library) != 0 ||
      FT_New_Memory_Face(f->library, f->file.data(), static_cast<FT_Long>(f->file.size()), 0,
                         &f->face) != 0 ||
      !FT_IS_SCALABLE(f->face) || FT_Set_Char_Size(f->face, 0, size * 64, 0, 0) != 0) {
    delete f;
    return false;
  }
  const FT_Fixed scale = f->face->size->metrics.y_scale;
  f->ascent = Ceil(FT_MulFix(f->face->ascender, scale));
  f->height = Ceil(FT_MulFix(f->face->ascender - f->face->descender, scale));
  f->line_skip = Ceil(FT_MulFix(f->face->height, scale));
  face_ = f;
  return true;
}

std::string Font::Family() const {
  return face_ && face_->face->family_name ? face_->face->family_name : "";
}

void Font::Close() {
  delete face_;
  face_ = nullptr;
}

Mask Font::Render(std::string_view text) const {
  if (!face_ || text.empty()) return {};
  const LaidOut line = face_->Layout(text);
  if (line.width <= 0 || line.height <= 0) return {};
  Mask m(line.width, line.height);
  const FT_GlyphSlot slot = face_->face->glyph;
  for (const Placed& p : line.glyphs) {
    if (FT_Load_Glyph(face_->face, p.glyph, kLoad) != 0 ||
        FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
      continue;
    const FT_Bitmap& b = slot->bitmap;
    if (b.pixel_mode != FT_PIXEL_MODE_GRAY) continue;
    const int32_t left = line.x0 + Floor(p.x) + slot->bitmap_left;
    const int32_t top = line.y0 + face_->ascent - slot->bitmap_top;
    for (int32_t y = 0; y < static_cast<int32_t>(b.rows); ++y) {
      const uint8_t* row = b.buffer + static_cast<ptrdiff_t>(y) * b.pitch;
      for (int32_t x = 0; x < static_cast<int32_t>(b.width); ++x)
        if (m.Inside(left + x, top + y)) m.At(left + x, top + y) |= row[x];
    }
  }
  return m;
}

int32_t Font::Width(std::string_view text) const {
  return face_ && !text.empty() ? face_->Layout(text).width : 0;
}

bool Font::HasGlyph(char32_t code_point) const {
  return face_ && FT_Get_Char_Index(face_->face, code_point) != 0;
}

int32_t Font::LineHeight() const { return face_ ? face_->line_skip : 0; }
