// effect_tools.cpp - palettes and tiling noise.
#include "effect_tools.h"

#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "prng.h"

using namespace zemlo99;

// Needs at least one stop. Entries before the first stop take its colour, and entries after the
// last keep the last one because Lerp clamps.
Palette MakePalette(std::initializer_list<PaletteStop> stops) {
  Palette p{};
  const PaletteStop* begin = stops.begin();
  for (int i = 0; i < 256; ++i) {
    float at = static_cast<float>(i) / 255.0f;
    const PaletteStop* hi = begin;
    while (hi + 1 < stops.end() && hi->at < at) ++hi;
    const PaletteStop* lo = hi == begin ? hi : hi - 1;
    float span = hi->at - lo->at;
    p[i] = span > 0 ? Lerp(lo->colour, hi->colour, (at - lo->at) / span) : hi->colour;
  }
  return p;
}

// Works for negative indices too: -10 becomes 246. Entry 255 blends into entry 0, so a ramp with
// equal end colours cycles without a seam.
uint32_t PaletteWrap(const Palette& p, float index) {
  float wrapped = index - 256.0f * std::floor(index / 256.0f);
  int i = static_cast<int>(wrapped) & 255;
  return Lerp(p[i], p[(i + 1) & 255], wrapped - std::floor(wrapped));
}

uint32_t PaletteClamp(const Palette& p, float index) {
  return p[static_cast<size_t>(std::clamp(index, 0.0f, 255.0f))];
}

// Both periods must be positive. The seed alone determines the lattice values.
TileNoise::TileNoise(uint32_t seed, int32_t period_x, int32_t period_y)
    : period_x_(period_x), period_y_(period_y), lattice_(static_cast<size_t>(period_x) * period_y) {
  Prng rng(seed);
  for (float& v : lattice_) v = rng.Unit();
}

float TileNoise::At(float x, float y) const {
  const float fx = std::floor(x), fy = std::floor(y);
  // The remainder of a negative number is negative, so the period is added and reduced again: -1
  // with period 16 gives 15.
  auto wrap = [](int64_t v, int32_t period) {
    return static_cast<size_t>(((v % period) + period) % period);
  };
  const size_t x0 = wrap(static_cast<int64_t>(fx), period_x_), x1 = (x0 + 1) % period_x_;
  const size_t y0 = wrap(static_cast<int64_t>(fy), period_y_), y1 = (y0 + 1) % period_y_;
  // The curve is flat at both ends, which hides creases along the lattice lines.
  auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
  const float tx = smooth(x - fx), ty = smooth(y - fy);
  auto at = [this](size_t ix, size_t iy) { return lattice_[iy * period_x_ + ix]; };
  float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
  float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
  return top + (bottom - top) * ty;
}
