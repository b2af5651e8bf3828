// anm_encoder.h - turns RGB pictures into YCrCb frame records and animation files.
//
//   std::vector<uint32_t> rgb(w * h);                       // 0x00RRGGBB, packed rows
//   std::vector<uint8_t> record = EncodeFrameRecord(rgb.data(), w, h, /*rle=*/true);
//   std::vector<uint8_t> file = EncodeAnimation({rgb, rgb2}, w, h, true);   // a whole .anm
//   double db = FramePsnr(rgb.data(), decoded.data(), rgb.size());
//
// Each frame is converted on its own: studio-range YCbCr by the inverse of the
// colour table's conversion, luma quantised to 4 bits with ordered dithering,
// one 12-bit chroma value per 2x2 block chosen against the colour table itself,
// and with rle the luma plane run-length coded when that is shorter.
// The output is deterministic. Width and height must be even and positive;
// otherwise the result is empty (no record, no file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// pixels are 0x00RRGGBB, width*height, packed rows; width and height even
std::vector<uint8_t> EncodeFrameRecord(const uint32_t* pixels, int32_t width, int32_t height,
                                       bool rle);
std::vector<uint8_t> EncodeAnimation(const std::vector<std::vector<uint32_t>>& frames,
                                     int32_t width, int32_t height, bool rle);
double FramePsnr(const uint32_t* a, const uint32_t* b, size_t count);  // RGB PSNR in dB
