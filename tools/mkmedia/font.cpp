// font.cpp - SDL2_ttf behind the Font class.
#include "font.h"

#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>

// Turns UTF-8 text into 8-bit coverage masks, and measures it, through one SDL2_ttf font held
// behind face_. TextInit has to succeed before Open. A null face_ means no font is open, and
// rendering and measuring then give an empty mask, 0 or false.
struct Font::Face {
  TTF_Font* ttf = nullptr;
};

// Calls do not nest: a second TextInit starts nothing, so one TextQuit ends the library for both.
bool TextInit() { return TTF_WasInit() > 0 || TTF_Init() == 0; }
void TextQuit() {
  if (TTF_WasInit() > 0) TTF_Quit();
}

Font::~Font() { Close(); }

bool Font::Open(const char* path, int size) {
  // Closed first, so a failed Open leaves no font rather than the former one.
  Close();
  TTF_Font* ttf = TTF_OpenFont(path, size);
  if (!ttf) return false;
  TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
  TTF_SetFontKerning(ttf, 1);
  face_ = new Face{ttf};
  return true;
}

void Font::Close() {
  if (face_) TTF_CloseFont(face_->ttf);
  delete face_;
  face_ = nullptr;
}

// Renders white text blended on transparency; its alpha channel is the coverage.
Mask Font::Render(std::string_view text) const {
  if (!face_ || text.empty()) return {};
  // SDL2_ttf reads up to a zero byte, which a string_view need not have.
  const std::string s(text);
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended(face_->ttf, s.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return {};
  // This format puts alpha in the top byte: 0x80FFFFFF >> 24 gives a coverage of 128.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!argb) return {};
  Mask m(argb->w, argb->h);
  SDL_LockSurface(argb);
  for (int32_t y = 0; y < m.height; ++y) {
    // The pitch counts bytes and may include padding, so the row is found before the cast.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        y * argb->pitch);
    for (int32_t x = 0; x < m.width; ++x) m.At(x, y) = static_cast<uint8_t>(row[x] >> 24);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return m;
}

int32_t Font::Width(std::string_view text) const {
  if (!face_ || text.empty()) return 0;
  int w = 0, h = 0;
  const std::string s(text);
  return TTF_SizeUTF8(face_->ttf, s.c_str(), &w, &h) == 0 ? w : 0;
}

bool Font::HasGlyph(char32_t code_point) const {
  return face_ && TTF_GlyphIsProvided32(face_->ttf, static_cast<Uint32>(code_point)) != 0;
}

int32_t Font::LineHeight() const { return face_ ? TTF_FontLineSkip(face_->ttf) : 0; }
