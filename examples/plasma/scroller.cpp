// scroller.cpp - the font and the scroller.
#include "scroller.h"

#include <cstring>

#include "plasma_layout.h"

namespace {

// Seven font rows at this scale make 28 pixels, the same as kScrollerHeight, which RowColour
// relies on for its symmetry.
constexpr int kScale = 4;
constexpr int kGlyphRows = 7;
constexpr int kAdvance = 6 * kScale;  // five columns and a gap

// Each glyph is seven rows of five bits, the leftmost column in bit 4.
constexpr char kGlyphs[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,!-'?:";
// Entries stand in the order of kGlyphs, because Glyph uses a character's position there as the
// index here. The top row of A is 14, binary 01110: the three middle columns.
constexpr uint8_t kFont[][kGlyphRows] = {
    {14, 17, 17, 31, 17, 17, 17}, {30, 17, 17, 30, 17, 17, 30}, {14, 17, 16, 16, 16, 17, 14},
    {30, 17, 17, 17, 17, 17, 30}, {31, 16, 16, 30, 16, 16, 31}, {31, 16, 16, 30, 16, 16, 16},
    {14, 17, 16, 23, 17, 17, 15}, {17, 17, 17, 31, 17, 17, 17}, {14, 4, 4, 4, 4, 4, 14},
    {7, 2, 2, 2, 2, 18, 12},      {17, 18, 20, 24, 20, 18, 17}, {16, 16, 16, 16, 16, 16, 31},
    {17, 27, 21, 21, 17, 17, 17}, {17, 17, 25, 21, 19, 17, 17}, {14, 17, 17, 17, 17, 17, 14},
    {30, 17, 17, 30, 16, 16, 16}, {14, 17, 17, 17, 21, 18, 13}, {30, 17, 17, 30, 20, 18, 17},
    {15, 16, 16, 14, 1, 1, 30},   {31, 4, 4, 4, 4, 4, 4},       {17, 17, 17, 17, 17, 17, 14},
    {17, 17, 17, 17, 17, 10, 4},  {17, 17, 17, 21, 21, 21, 10}, {17, 17, 10, 4, 10, 17, 17},
    {17, 17, 10, 4, 4, 4, 4},     {31, 1, 2, 4, 8, 16, 31},     {14, 17, 19, 21, 25, 17, 14},
    {4, 12, 4, 4, 4, 4, 14},      {14, 17, 1, 2, 4, 8, 31},     {31, 2, 4, 2, 1, 17, 14},
    {2, 6, 10, 18, 31, 2, 2},     {31, 16, 30, 1, 1, 17, 14},   {6, 8, 16, 30, 17, 17, 14},
    {31, 1, 2, 4, 8, 8, 8},       {14, 17, 17, 14, 17, 17, 14}, {14, 17, 17, 15, 1, 2, 12},
    {0, 0, 0, 0, 0, 12, 12},      {0, 0, 0, 0, 12, 4, 8},       {4, 4, 4, 4, 4, 0, 4},
    {0, 0, 0, 31, 0, 0, 0},       {4, 4, 8, 0, 0, 0, 0},        {14, 17, 1, 2, 4, 0, 4},
    {0, 12, 12, 0, 12, 12, 0},
};
// The 1 taken off is the string's closing zero, which has no glyph.
static_assert(sizeof kFont / sizeof kFont[0] == sizeof kGlyphs - 1);

const uint8_t* Glyph(char c) {
  if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  // strchr would find the closing zero too and give an index one past the font, so a zero
  // character is turned away first.
  const char* found = c ? std::strchr(kGlyphs, c) : nullptr;
  return found ? kFont[found - kGlyphs] : nullptr;
}

// A copper bar: each of the band's rows has its own colour, bright in the middle.
uint32_t RowColour(int row) {
  // The distance to the nearer edge of the band: 0 at rows 0 and 27, 13 at rows 13 and 14, so the
  // green level runs from 120 to 237.
  const int d = row < kScrollerHeight / 2 ? row : kScrollerHeight - 1 - row;
  const int level = 120 + d * 9;
  return uint32_t(255) << 16 | uint32_t(level) << 8 | uint32_t(level / 2);
}

}  // namespace

void DrawScroller(uint32_t* screen, const char* text, int offset) {
  const int length = int(std::strlen(text));
  // One round is the screen's width plus the text's, so the text has left completely before it
  // enters again. Five letters make 640 + 120 = 760 pixels.
  const int loop = kScreenWidth + length * kAdvance;
  // Offset 0 puts the first letter at x = 640, just off the right edge.
  const int left = kScreenWidth - offset % loop;
  for (int i = 0; i < length; ++i) {
    const int gx = left + i * kAdvance;
    // Only letters wholly outside are skipped here; those cut by an edge are clipped pixel by
    // pixel below.
    if (gx + kAdvance <= 0 || gx >= kScreenWidth) continue;
    const uint8_t* glyph = Glyph(text[i]);
    // A character without a glyph, such as a space, still takes up its advance.
    if (!glyph) continue;
    for (int row = 0; row < kGlyphRows * kScale; ++row) {
      const uint8_t bits = glyph[row / kScale];
      uint32_t* line = screen + (kScrollerTop + row) * kScreenWidth;
      for (int col = 0; col < 5 * kScale; ++col) {
        const int x = gx + col;
        // Without the range test a letter cut by an edge would spill into the neighbouring row.
        // Columns 0 to 3 test bit 4, columns 16 to 19 test bit 0.
        if (x >= 0 && x < kScreenWidth && (bits >> (4 - col / kScale) & 1))
          line[x] = RowColour(row);
      }
    }
  }
}
