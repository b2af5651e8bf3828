// effect_tools.h - what the animation effects share: the frame size, colour ramps and
// a value noise that tiles, so motion through it can loop.
//
//   Palette fire = MakePalette({{0.0f, 0x000000}, {0.5f, 0xFF6000}, {1.0f, 0xFFFFFF}});
//   uint32_t c = fire[200];                  // a clamped look-up
//   uint32_t d = PaletteWrap(fire, 300.5f);  // a wrapping one, for cycling colours
//   TileNoise n(7, 16, 16);                  // repeats every 16 lattice cells each way
//   float v = n.At(3.5f, 17.25f);            // [0, 1]
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "show_layout.h"

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

using Frame = std::vector<uint32_t>;  // kAnimationWidth x kAnimationHeight, 0x00RRGGBB
using Frames = std::vector<Frame>;

using Palette = std::array<uint32_t, 256>;
struct PaletteStop {
  float at;  // 0 … 1
  uint32_t colour;
};

// Entries between the stops are interpolated; stops must be in rising order.
Palette MakePalette(std::initializer_list<PaletteStop> stops);
// index taken modulo 256, interpolating between neighbouring entries.
uint32_t PaletteWrap(const Palette& p, float index);
// index clamped to 0 … 255.
uint32_t PaletteClamp(const Palette& p, float index);

class TileNoise {
 public:
  TileNoise(uint32_t seed, int32_t period_x, int32_t period_y);
  float At(float x, float y) const;

 private:
  int32_t period_x_;
  int32_t period_y_;
  std::vector<float> lattice_;
};
