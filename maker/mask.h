// mask.h - coverage masks (0 … 255 per pixel) for text and glows, and painting them.
//
//   Mask m = font.Render("Zemlo 99");
//   Mask glow = Blur(Dilate(m, 3), 4);            // both grow the mask by their radius
//   PaintMask(canvas, glow, x - 7, y - 7, [](int, int) { return Rgb(255, 0, 128); });
//   PaintMask(canvas, Shear(m, 0.2f), x, y, colour_at);
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "canvas.h"

struct Mask {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> alpha;

  Mask() = default;
  Mask(int32_t w, int32_t h)
      : width(w), height(h), alpha(static_cast<size_t>(w) * static_cast<size_t>(h), 0) {}
  bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  uint8_t& At(int32_t x, int32_t y) { return alpha[static_cast<size_t>(y) * width + x]; }
  uint8_t At(int32_t x, int32_t y) const { return alpha[static_cast<size_t>(y) * width + x]; }
};

// Colour of a painted pixel, given its position inside the mask.
using MaskColour = std::function<uint32_t(int32_t x, int32_t y)>;

// Grows the shape by radius pixels (round brush); the mask grows by radius on every side.
Mask Dilate(const Mask& m, int32_t radius);
// Box blur, twice, of the given radius; the mask grows by 2 x radius on every side.
Mask Blur(const Mask& m, int32_t radius);
// Leans the shape right by factor pixels per row above the bottom row (an italic slant).
Mask Shear(const Mask& m, float factor);
// Cut down to the smallest rectangle holding every covered pixel.
Mask Trim(const Mask& m);
// Mixes each covered canvas pixel towards colour(x, y) by its coverage × opacity / 255.
void PaintMask(Picture& c, const Mask& m, int32_t left, int32_t top, const MaskColour& colour,
               int opacity = 255);
