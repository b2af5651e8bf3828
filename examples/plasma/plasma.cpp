// plasma.cpp - four waves summed per pixel, coloured through a cycling palette.
#include "plasma.h"

#include "plasma_layout.h"

namespace {

// A sine of period 256 made of two parabolas: -64 .. 64.
int Wave(int angle) {
  // The mask also folds negative angles into the period, which the phase subtractions in
  // DrawPlasma produce. Angle 64 gives 64 and angle 192 gives -64.
  const int a = angle & 127;
  const int v = a * (128 - a) / 64;
  return (angle & 128) ? -v : v;
}

int Channel(int angle) {
  // The wave's peak gives 256, one too many for a byte, hence the clamp; its trough gives exactly
  // 0.
  const int v = 128 + 2 * Wave(angle);
  return v > 255 ? 255 : v;
}

}  // namespace

void DrawPlasma(uint32_t* screen, const uint32_t* backdrop, int phase) {
  uint32_t palette[256];
  for (int i = 0; i < 256; ++i)
    palette[i] = uint32_t(Channel(i + phase)) << 16 | uint32_t(Channel(i + 85)) << 8 |
                 uint32_t(Channel(i + 170 - phase));
  for (int y = 0; y < kScreenHeight; ++y) {
    // These two waves depend on the row alone, so they are summed once per row.
    const int wy = Wave(y * 2 - phase * 2) + Wave(y + phase);
    for (int x = 0; x < kScreenWidth; ++x) {
      const int at = y * kScreenWidth + x;
      if (backdrop[at] != kPlasmaKey) {
        screen[at] = backdrop[at];
        continue;
      }
      const int v = wy + Wave(x * 3 + phase * 3) + Wave((x + y) * 2 - phase);  // -256 .. 256
      // A sum of 256 maps to index 256 and wraps to 0, without a seam because the palette itself
      // repeats every 256 steps.
      screen[at] = palette[((v + 256) / 2) & 255];
    }
  }
}
