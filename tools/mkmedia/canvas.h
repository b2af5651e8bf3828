// canvas.h - a plain picture in memory and the few drawing operations the pictures need.
//
//   Canvas c(640, 480, Rgb(0, 0, 32));
//   FillRect(c, 20, 98, 620, 288, Rgb(10, 12, 40));          // right/bottom exclusive
//   VerticalGradient(c, 0, 0, 640, 100, Rgb(0,0,0), Rgb(80,0,120));
//   c.At(5, 5) = Mix(c.At(5, 5), Rgb(255, 255, 255), 128);
//
// Pixels are 0x00RRGGBB in packed rows, the system's pixel format. Every
// operation clips to the canvas.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Canvas {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;

  Canvas() = default;
  Canvas(int32_t w, int32_t h, uint32_t fill = 0)
      : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}
  bool Empty() const { return pixels.empty(); }
  bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  uint32_t& At(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * width + x]; }
  uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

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

void FillRect(Canvas& c, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour);
// Mixes colour over the rectangle by alpha/255.
void BlendRect(Canvas& c, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour,
               int alpha);
// Rows from top colour (first row) to bottom colour (last row).
void VerticalGradient(Canvas& c, int32_t left, int32_t top, int32_t right, int32_t bottom,
                      uint32_t top_colour, uint32_t bottom_colour);
// A one-pixel rectangle outline, inside the given rectangle.
void Outline(Canvas& c, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour);
// An anti-aliased line of about one pixel.
void Line(Canvas& c, float x0, float y0, float x1, float y1, uint32_t colour, int alpha = 255);
// A filled anti-aliased disc.
void Disc(Canvas& c, float cx, float cy, float radius, uint32_t colour, int alpha = 255);
