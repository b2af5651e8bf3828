// text_screen_web.cpp - the debug screen as an 80 x 25 monochrome panel beside the canvas,
// drawn by the page from the same cells as the desktop's window and by the same rule
// (text_cells.h): the page gets each attribute's look as CSS once, and at each refresh
// the cells with blanks where no glyph shows. It keeps no rule of its own.
#include <cstdio>
#include <cstring>
#include <string>

#include "text_cells.h"
#include "text_grid.h"
#include "text_screen.h"
#include "web_internal.h"

namespace zemlo99 {

namespace {

const uint8_t* g_cells = nullptr;
uint8_t g_shown[kTextCellBytes];  // the cells last drawn, to skip unchanged refreshes
uint8_t g_page[kTextCellBytes];   // what the page draws: character or blank, attribute

std::string Css(TextRgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

// One CSS declaration a line, for attributes 0 to 255.
std::string AttributeStyles() {
  std::string styles;
  for (int attribute = 0; attribute < 256; ++attribute) {
    const TextCellLook look = TextCellLookOf(static_cast<uint8_t>(attribute));
    styles += "color:" + Css(look.ink) + ";background:" + Css(look.paper);
    if (look.underline) styles += ";text-decoration:underline";
    styles += '\n';
  }
  return styles;
}

void Draw() {
  std::memcpy(g_shown, g_cells, kTextCellBytes);
  for (int i = 0; i < kTextCellBytes; i += 2) {
    const uint8_t ch = g_cells[i], attribute = g_cells[i + 1];
    const bool glyph = TextCellLookOf(attribute).shown && TextCellHasGlyph(ch);
    g_page[i] = glyph ? ch : ' ';
    g_page[i + 1] = attribute;
  }
  zw_text_draw(g_page);
}

}  // namespace

bool TextScreenOpen(const uint8_t* cells) {
  if (!cells) return false;
  g_cells = cells;
  static const std::string styles = AttributeStyles();
  zw_text_open(styles.c_str(), kTextColumns, kTextRows);
  Draw();
  return true;
}

void TextScreenRefresh() {
  if (g_cells && std::memcmp(g_shown, g_cells, kTextCellBytes) != 0) Draw();
}

void TextScreenClose() {
  if (!g_cells) return;
  g_cells = nullptr;
  zw_text_close();
}

}  // namespace zemlo99
