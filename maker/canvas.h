// canvas.h - the few drawing operations the show's pictures need, on a Picture
// (picture.h).
//
//   Picture c(640, 480, Rgb(0, 0, 32));
//   FillRect(c, 20, 98, 620, 288, Rgb(10, 12, 40));          // right/bottom exclusive
//   VerticalGradient(c, 0, 0, 640, 100, Rgb(0,0,0), Rgb(80,0,120));
//   c.At(5, 5) = Mix(c.At(5, 5), Rgb(255, 255, 255), 128);
//
// Every operation clips to the picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture.h"

inline uint32_t Rgb(int r, int g, int b) {
  auto clamp = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
  return clamp(r) << 16 | clamp(g) << 8 | clamp(b);
}
inline int Red(uint32_t c) { return static_cast<int>(c >> 16 & 0xFF); }
inline int Green(uint32_t c) { return static_cast<int>(c >> 8 & 0xFF); }
inline int Blue(uint32_t c) { return static_cast<int>(c & 0xFF); }

// a towards b by alpha/255, rounded.
uint32_t Mix(uint32_t a, uint32_t b, int alpha);
// a towards b by t in [0, 1].
uint32_t Lerp(uint32_t a, uint32_t b, float t);
// Every channel scaled by factor (clamped to 255).
uint32_t Scale(uint32_t c, float factor);

void FillRect(Picture& c, int32_t left, int32_t top, int32_t right, int32_t bottom,
              uint32_t colour);
// Mixes colour over the rectangle by alpha/255.
void BlendRect(Picture& c, int32_t left, int32_t top, int32_t right, int32_t bottom,
               uint32_t colour, int alpha);
// Rows from top colour (first row) to bottom colour (last row).
void VerticalGradient(Picture& c, int32_t left, int32_t top, int32_t right, int32_t bottom,
                      uint32_t top_colour, uint32_t bottom_colour);
// A one-pixel rectangle outline, inside the given rectangle.
void Outline(Picture& c, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour);
// An anti-aliased line of about one pixel.
void Line(Picture& c, float x0, float y0, float x1, float y1, uint32_t colour, int alpha = 255);
// A filled anti-aliased disc.
void Disc(Picture& c, float cx, float cy, float radius, uint32_t colour, int alpha = 255);
