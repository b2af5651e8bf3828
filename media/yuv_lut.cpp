// yuv_lut.cpp - the BT.601 studio-range conversion and the table built from it.
#include "yuv_lut.h"

#include <cmath>

using namespace zemlo99;

namespace {

// Cache-line aligned: the wide decoders load whole 16-entry rows (64 bytes),
// and a row split over two cache lines costs them a third of their speed.
alignas(64) uint32_t table[kYuvLutEntries];

uint32_t ClampRound(double v) {
  if (v > 255.0) v = 255.0;
  if (v < 0.0) v = 0.0;
  return static_cast<uint32_t>(std::floor(v + 0.5));
}

}  // namespace

const uint32_t* YuvLut = nullptr;

uint32_t YuvToRgb(uint32_t ycbcr) {
  const double y = (ycbcr >> 16) & 0xFF, cb = (ycbcr >> 8) & 0xFF, cr = ycbcr & 0xFF;
  const double yc = (y - 16.0) * kLumaScale;
  const double r = yc + (cr - 128.0) * kCrToRed;
  const double g = (yc - (cb - 128.0) * kCbToGreen) - (cr - 128.0) * kCrToGreen;
  const double b = yc + (cb - 128.0) * kCbToBlue;
  return ClampRound(r) << 16 | ClampRound(g) << 8 | ClampRound(b);
}

void CYuvColour::Set(uint8_t y, uint8_t cb, uint8_t cr) {
  y_ = y;
  cb_ = cb;
  cr_ = cr;
  ycbcr_ = uint32_t{y} << 16 | uint32_t{cb} << 8 | cr;
  rgb_ = YuvToRgb(ycbcr_);
  red_ = static_cast<uint8_t>(rgb_ >> 16);
  green_ = static_cast<uint8_t>(rgb_ >> 8);
  blue_ = static_cast<uint8_t>(rgb_);
}

void BuildYuvLut() {
  if (YuvLut) return;
  CYuvColour colour;
  for (uint32_t cr6 = 0; cr6 < 64; ++cr6)
    for (uint32_t cb6 = 0; cb6 < 64; ++cb6)
      for (uint32_t y4 = 0; y4 < 16; ++y4) {
        colour.Set(static_cast<uint8_t>(16 * y4), static_cast<uint8_t>(4 * cb6),
                   static_cast<uint8_t>(4 * cr6));
        table[cr6 * 1024 + cb6 * 16 + y4] = colour.GetRgb();
      }
  YuvLut = table;
}
