// picture.h - a picture in memory, as the tools draw, read and write pictures and the
// tests compare them: width x height pixels 0x00RRGGBB (the system's pixel format) in
// packed rows, the top row first.
//
//   Picture p(640, 480, 0x000020);
//   if (p.Inside(x, y)) p.At(x, y) = 0xFFFFFF;
//
// For tools and tests only: the intro draws into the platform's surfaces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Picture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;

  Picture() = default;
  Picture(int32_t w, int32_t h, uint32_t fill = 0)
      : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}
  bool Empty() const { return pixels.empty(); }
  bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  uint32_t& At(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * width + x]; }
  uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
