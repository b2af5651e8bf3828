// text_screen_web.cpp - the debug screen as an 80 x 25 monochrome panel beside the canvas,
// drawn by the page from the same cells as the desktop's window.
#include "text_screen.h"
#include "web_internal.h"

namespace {
const uint8_t* g_cells = nullptr;
}  // namespace

bool TextScreenOpen(const uint8_t* cells) {
  if (!cells) return false;
  g_cells = cells;
  zw_text_open();
  zw_text_draw(g_cells);
  return true;
}

void TextScreenRefresh() {
  if (g_cells) zw_text_draw(g_cells);
}

void TextScreenClose() {
  if (!g_cells) return;
  g_cells = nullptr;
  zw_text_close();
}
