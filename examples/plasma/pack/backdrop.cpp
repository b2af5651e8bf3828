// backdrop.cpp - the picture, and the Targa file it is stored as.
#include "backdrop.h"

#include <zemlo99/byte_order.h>

#include "../plasma_layout.h"

namespace {

// The sky fills rows 0 to 299 and the floor starts at row 300.
constexpr int kHorizon = 300;
constexpr int kRingWidth = 10;
constexpr int kTargaHeaderSize = 18;
constexpr uint8_t kTargaTrueColour = 2;

uint32_t Rgb(int r, int g, int b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

// With y below 300 the channels run from 20, 10, 60 at the top to 69, 34, 119 at row 299, so none
// overflows its byte.
uint32_t Sky(int y) { return Rgb(20 + y / 6, 10 + y / 12, 60 + y / 5); }

// A floor of squares that shrink towards the horizon.
uint32_t Floor(int x, int y) {
  // The 1 added keeps the divisions below from dividing by zero on the horizon row; the bottom
  // row, 479, has depth 180.
  const int depth = y - kHorizon + 1;
  const int u = (x - kScreenWidth / 2) * 16 / depth;
  const int v = 4000 / depth;
  // A square is 8 units of u wide, which is 90 pixels at depth 180 and fewer towards the horizon.
  const bool light = ((u >> 3) + (v >> 3)) & 1;
  const int shade = 40 + depth / 2;
  return light ? Rgb(shade, shade, shade + 30) : Rgb(shade / 3, shade / 4, shade / 2);
}

}  // namespace

std::vector<uint8_t> DrawBackdrop() {
  // The vector starts zeroed, so the header fields not set below stay 0.
  std::vector<uint8_t> tga(kTargaHeaderSize);
  tga[2] = kTargaTrueColour;
  zemlo99::PutLe16(&tga[12], kScreenWidth);
  zemlo99::PutLe16(&tga[14], kScreenHeight);
  tga[16] = 24;
  // Targa rows are stored bottom first.
  for (int y = kScreenHeight - 1; y >= 0; --y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int dx = x - kHoleX, dy = y - kHoleY;
      const int d2 = dx * dx + dy * dy;
      const int inner = kHoleRadius * kHoleRadius;
      const int outer = (kHoleRadius + kRingWidth) * (kHoleRadius + kRingWidth);
      uint32_t c = y < kHorizon ? Sky(y) : Floor(x, y);
      // The hole is tested before the ring, since every point inside the inner circle also lies
      // inside the outer one.
      if (d2 < inner)
        c = kPlasmaKey;
      else if (d2 < outer)
        c = Rgb(200 - dy / 4, 170, 90);  // lit from above
      // Targa stores a pixel as blue, green, red, so the low byte goes first.
      tga.push_back(uint8_t(c));
      tga.push_back(uint8_t(c >> 8));
      tga.push_back(uint8_t(c >> 16));
    }
  }
  return tga;
}
