// format.h - pixel formats and areas of the framebuffer console layer.
//
//   zemlo99::Format f = zemlo99::Format::Direct(32, 0xFF0000, 0xFF00, 0xFF, 0);
//   zemlo99::Area box{413, 324, 605, 452};  // left, top, right, bottom; right and bottom exclusive
//   int w = box.Width();             // 192
//
// Plain values: copying a Format is its assign, letting it go its destroy.
#pragma once

#include <cstdint>

namespace zemlo99 {

struct Format {
  int32_t bits = 0;
  uint32_t red = 0, green = 0, blue = 0, alpha = 0;
  bool direct = false;  // false for an empty (unset) format

  static Format Direct(int32_t bits, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
    return Format{bits, red, green, blue, alpha, true};
  }
  static Format Empty() { return Format{}; }
  int32_t Bits() const { return bits; }
};

// The one pixel format of the system: 0x00RRGGBB, in memory blue, green, red, 0.
inline Format Format32() { return Format::Direct(32, 0xFF0000, 0xFF00, 0xFF, 0); }

struct Area {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
};

}  // namespace zemlo99
