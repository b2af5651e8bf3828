// The show maker's text renderer (FreeType, the font as bytes) against SDL2_ttf, which
// set the show's text before it and still draws the debug screen on the desktop: the
// same coverage, pixel for pixel, for the sizes and letters the shows use.
#include "font.h"

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "default_fonts.h"

namespace {

// SDL2_ttf's blended rendering in the light hinting and kerning mode the show used, as
// a coverage mask.
Mask SdlTtfMask(const std::string& path, int size, const std::string& text) {
  TTF_Font* font = TTF_OpenFont(path.c_str(), size);
  if (!font) return {};
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  TTF_SetFontKerning(font, 1);
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  TTF_CloseFont(font);
  if (!rendered) return {};
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!argb) return {};
  Mask m(argb->w, argb->h);
  for (int32_t y = 0; y < m.height; ++y)
    for (int32_t x = 0; x < m.width; ++x)
      m.At(x, y) = static_cast<uint8_t>(
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                            y * argb->pitch)[x] >>
          24);
  SDL_FreeSurface(argb);
  return m;
}

TEST(FontTest, SetsTextAsSdlTtfDid) {
  ASSERT_EQ(TTF_Init(), 0);
  const ShowFonts fonts = ReadDefaultFonts();
  const char* texts[] = {"BLÅBÆR 2027",
                         "Friday 20 August \u00b7 Hamburg",
                         "AV To Wa LT fi ffl \u2014 \u201cquoted\u201d",
                         "loading, please wait\u2026",
                         "Straße, Café, Łódź, Ørsted",
                         "j(y)g|q_",
                         " space around "};
  for (const FontFile* file : {&fonts.regular, &fonts.bold}) {
    for (int size : {13, 18, 26, 50, 96}) {
      Font font;
      ASSERT_TRUE(font.Open(file->bytes, size)) << file->name;
      for (const char* text : texts) {
        SCOPED_TRACE(file->name + " " + std::to_string(size) + " " + text);
        const Mask want = SdlTtfMask(file->name, size, text);
        const Mask got = font.Render(text);
        ASSERT_EQ(got.width, want.width);
        ASSERT_EQ(got.height, want.height);
        EXPECT_TRUE(got.alpha == want.alpha);
        EXPECT_EQ(font.Width(text), want.width);
      }
    }
  }
  TTF_Quit();
}

TEST(FontTest, NoFontNoText) {
  Font font;
  EXPECT_FALSE(font.Open(std::vector<uint8_t>{'n', 'o', 'p', 'e'}, 18));
  EXPECT_FALSE(font.Open(std::vector<uint8_t>{}, 18));
  EXPECT_TRUE(font.Render("text").alpha.empty());
  EXPECT_EQ(font.Width("text"), 0);
  EXPECT_FALSE(font.HasGlyph(U'a'));
  const ShowFonts fonts = ReadDefaultFonts();
  ASSERT_TRUE(font.Open(fonts.regular.bytes, 18));
  EXPECT_TRUE(font.Render("").alpha.empty());
  EXPECT_TRUE(font.HasGlyph(U'\u00e6'));
  EXPECT_FALSE(font.HasGlyph(U'\u4E2D'));
}

}  // namespace
