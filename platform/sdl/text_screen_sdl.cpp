// text_screen_sdl.cpp - the debug screen's viewer: a second window that draws
// the 80 x 25 cells like a green monochrome monitor, in DejaVu Sans Mono
// through SDL2_ttf, by the attribute rule and colours of text_cells.h. The
// window is redrawn only when the cells changed or the window was exposed.
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "log.h"
#include "sdl_video.h"
#include "text_cells.h"
#include "text_screen.h"

namespace zemlo99 {

namespace {

constexpr int kFontPoints = 15;
constexpr int kAtlasColumns = 16;

// The one open viewer, made by TextScreenOpen and freed by Destroy. It owns its window, renderer
// and texture but only borrows cells, so that buffer must stay valid until the screen is closed or
// opened again with another one.
struct TextScreen {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* glyphs = nullptr;  // 256 white glyphs, 16 to a row
  int cell_w = 0, cell_h = 0;
  const uint8_t* cells = nullptr;
  // The cells as last drawn; TextScreenRefresh compares them with the live buffer to find changes.
  uint8_t shown[kTextCellBytes] = {};
  bool dirty = true;
};

// Null while no viewer is open; both the window's event handler and the public calls test it.
TextScreen* g_screen = nullptr;

// Draws the glyph of code c at column c % 16, row c / 16, so 'A' (65) sits at column 1, row 4;
// DrawCell looks it up by the same sum. Returns null when the surface or the texture can't be
// made.
SDL_Texture* MakeGlyphAtlas(SDL_Renderer* renderer, TTF_Font* font, int cw, int ch) {
  SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(
      0, cw * kAtlasColumns, ch * 256 / kAtlasColumns, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!atlas) return nullptr;
  SDL_FillRect(atlas, nullptr, SDL_MapRGBA(atlas->format, 0, 0, 0, 0));
  for (int c = 0; c < 256; ++c) {
    if (!TextCellHasGlyph(static_cast<uint8_t>(c))) continue;
    SDL_Surface* glyph =
        TTF_RenderGlyph_Blended(font, static_cast<Uint16>(c), SDL_Color{255, 255, 255, 255});
    if (!glyph) continue;
    // Copies the glyph's alpha into the atlas as it is. Blending it onto the transparent ground
    // here would darken its soft edges, as DrawCell blends once more.
    SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_NONE);
    SDL_Rect at = {(c % kAtlasColumns) * cw, (c / kAtlasColumns) * ch, cw, ch};
    // Cut to one cell, so that an oversized glyph can't spill into its neighbour in the atlas.
    SDL_Rect from = {0, 0, std::min(glyph->w, cw), std::min(glyph->h, ch)};
    SDL_BlitSurface(glyph, &from, atlas, &at);
    SDL_FreeSurface(glyph);
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, atlas);
  SDL_FreeSurface(atlas);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

void FillCell(SDL_Renderer* r, int x, int y, int w, int h, TextRgb c) {
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
  const SDL_Rect rect = {x, y, w, h};
  SDL_RenderFillRect(r, &rect);
}

void DrawCell(TextScreen& s, int col, int row, uint8_t ch, uint8_t attr) {
  const TextCellLook look = TextCellLookOf(attr);
  if (!look.shown) return;  // stays black
  const int x = col * s.cell_w, y = row * s.cell_h;
  // Black paper needs no fill because Draw has already cleared the window to black.
  if (look.paper != kTextBlack) FillCell(s.renderer, x, y, s.cell_w, s.cell_h, look.paper);
  if (TextCellHasGlyph(ch)) {
    const SDL_Rect from = {(ch % kAtlasColumns) * s.cell_w, (ch / kAtlasColumns) * s.cell_h,
                           s.cell_w, s.cell_h};
    const SDL_Rect to = {x, y, s.cell_w, s.cell_h};
    // The glyphs are white, so multiplying them by the ink gives exactly the ink colour.
    SDL_SetTextureColorMod(s.glyphs, look.ink.r, look.ink.g, look.ink.b);
    SDL_RenderCopy(s.renderer, s.glyphs, &from, &to);
  }
  if (look.underline) FillCell(s.renderer, x, y + s.cell_h - 2, s.cell_w, 1, look.ink);
}

void Draw(TextScreen& s) {
  // Drawing from this copy keeps shown equal to what is on the window.
  std::memcpy(s.shown, s.cells, kTextCellBytes);
  SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
  SDL_RenderClear(s.renderer);
  for (int row = 0; row < kTextRows; ++row) {
    for (int col = 0; col < kTextColumns; ++col) {
      const int i = 2 * (row * kTextColumns + col);
      DrawCell(s, col, row, s.shown[i], s.shown[i + 1]);
    }
  }
  SDL_RenderPresent(s.renderer);
  s.dirty = false;
}

// Also takes a half-built screen from a failed open. It gives back the TTF_Init and SdlVideoStart
// of TextScreenOpen, so both must have succeeded before. The texture goes before its renderer, and
// the renderer before its window.
void Destroy(TextScreen* s) {
  if (s->glyphs) SDL_DestroyTexture(s->glyphs);
  if (s->renderer) SDL_DestroyRenderer(s->renderer);
  if (s->window) {
    SdlVideoUnwatch(s->window);
    SDL_DestroyWindow(s->window);
  }
  delete s;
  TTF_Quit();
  SdlVideoStop();
}

void OnWindowEvent(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_CLOSE) {
    TextScreenClose();  // the viewer goes; the run goes on
  } else if (event.event == SDL_WINDOWEVENT_EXPOSED && g_screen) {
    g_screen->dirty = true;
  }
}

}  // namespace

bool TextScreenOpen(const uint8_t* cells) {
  if (!cells) return false;
  // A second open keeps the window and only changes the buffer it shows.
  if (g_screen) {
    g_screen->cells = cells;
    g_screen->dirty = true;
    return true;
  }
  if (!SdlVideoStart()) return false;
  if (TTF_Init() != 0) {
    SdlVideoStop();
    return false;
  }
  auto* s = new TextScreen;
  s->cells = cells;
  TTF_Font* font = TTF_OpenFont(ZEMLO_FONT_MONO, kFontPoints);
  int advance = 0;
  // In a monospaced font the advance of 'M' is that of every character, so it serves as the cell
  // width; an advance of 9 makes a window 720 pixels wide.
  if (font && TTF_GlyphMetrics(font, 'M', nullptr, nullptr, nullptr, nullptr, &advance) == 0) {
    s->cell_w = advance;
    s->cell_h = TTF_FontLineSkip(font);
    s->window = SDL_CreateWindow("Debug screen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                 kTextColumns * s->cell_w, kTextRows * s->cell_h, 0);
  }
  if (s->window) s->renderer = SDL_CreateRenderer(s->window, -1, SDL_RENDERER_SOFTWARE);
  if (s->renderer) s->glyphs = MakeGlyphAtlas(s->renderer, font, s->cell_w, s->cell_h);
  if (font) TTF_CloseFont(font);
  // Each step above runs only if the one before it worked, so a missing atlas stands for a failure
  // anywhere in the chain.
  if (!s->glyphs) {
    // Logged before Destroy, whose SDL calls could replace the error text.
    LogFormat(LogLevel::Error, "text screen: %s\n", SDL_GetError());
    Destroy(s);
    return false;
  }
  g_screen = s;
  SdlVideoWatch(s->window, OnWindowEvent, SdlWindowRole::TextScreen);
  Draw(*s);
  return true;
}

void TextScreenRefresh() {
  if (!g_screen) return;
  SdlVideoPump();
  if (!g_screen) return;  // the pump may have closed it
  if (g_screen->dirty || std::memcmp(g_screen->shown, g_screen->cells, kTextCellBytes) != 0) {
    Draw(*g_screen);
  }
}

void TextScreenClose() {
  if (!g_screen) return;
  TextScreen* s = g_screen;
  // Cleared first, so that nothing run during Destroy can find a screen that is being taken apart.
  g_screen = nullptr;
  Destroy(s);
}

}  // namespace zemlo99
