// yuv_lut.h - the colour table: every (Cr6, Cb6, Y4) straight to a 0x00RRGGBB pixel.
//
//   BuildYuvLut();                                   // once; frame constructors do it
//   uint32_t rgb = YuvLut[cr6 * 1024 + cb6 * 16 + y4];
//   uint32_t px = YuvToRgb(0x808080);                // Y, Cb, Cr packed: 0x828282
//   CYuvColour c;  c.Set(128, 128, 128);  c.GetRgb();   // 0x828282
//
// The index is a frame's 12-bit chroma value (Cr high, Cb low) followed by a
// luma nibble, so decoding a pixel is one look-up. The table lives in static
// storage: building it cannot fail, and it lives until the process ends.
// Nothing here reports errors.
#pragma once

#include <cstdint>

namespace zemlo99 {

constexpr int kYuvLutEntries = 65536;

// The conversion's factors, fixed as they stand: deriving them afresh from
// BT.601 would move a dozen table entries by one step. The encoder inverts them.
inline constexpr double kLumaScale = 1.16438267;
inline constexpr double kCrToRed = 1.596025944;
inline constexpr double kCbToGreen = 0.391761293;
inline constexpr double kCrToGreen = 0.812970298;
inline constexpr double kCbToBlue = 2.017234949;

}  // namespace zemlo99

// Null until BuildYuvLut has run; read-only afterwards.
extern const uint32_t* YuvLut;

// Fills the table the first time; later calls leave it untouched.
void BuildYuvLut();

// Studio-range Y (bits 16-23), Cb (bits 8-15) and Cr (bits 0-7) to 0x00RRGGBB.
uint32_t YuvToRgb(uint32_t ycbcr);

// One colour held both as RGB and as YCbCr. A new one is black in both forms.
class CYuvColour {
 public:
  void Set(uint8_t y, uint8_t cb, uint8_t cr);
  uint32_t GetRgb() const { return rgb_; }
  uint32_t GetYCbCr() const { return ycbcr_; }
  uint8_t Red() const { return red_; }
  uint8_t Green() const { return green_; }
  uint8_t Blue() const { return blue_; }

 private:
  uint8_t red_ = 0, green_ = 0, blue_ = 0;
  uint32_t rgb_ = 0;
  uint8_t y_ = 16, cb_ = 128, cr_ = 128;
  uint32_t ycbcr_ = 0x108080;
};
