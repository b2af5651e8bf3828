// scroller.h - a line of text scrolling right to left across the scroller's band,
// in a 5 x 7 font of its own drawn four times its size, over whatever is there.
//
//   DrawScroller(console.Pixels(), "HELLO", pixels_scrolled);
#pragma once

#include <cstdint>

// Draws `text` moved left by `offset` pixels; it enters at the right edge and
// comes round again once it has left. Letters the font lacks are blanks.
void DrawScroller(uint32_t* screen, const char* text, int offset);
