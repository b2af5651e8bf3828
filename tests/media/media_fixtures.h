// media_fixtures.h - small frame records and animation files built byte by byte.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "yuv_lut.h"

namespace fixtures {

// The colour table's pixel for a 12-bit chroma value and a luma nibble.
inline uint32_t Lut(uint32_t chroma, uint32_t nibble) {
  BuildYuvLut();
  return YuvLut[chroma * 16 + nibble];
}

inline void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Packs 12-bit chroma values two to three bytes, most significant nibble first.
inline std::vector<uint8_t> PackChroma(const std::vector<uint32_t>& values) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < values.size(); i += 2) {
    out.push_back(static_cast<uint8_t>(values[i] >> 4));
    out.push_back(static_cast<uint8_t>((values[i] & 0xF) << 4 | values[i + 1] >> 8));
    out.push_back(static_cast<uint8_t>(values[i + 1]));
  }
  return out;
}

struct Record {
  int32_t width = 4, height = 2;
  uint32_t flags = 0;
  int32_t version = 1, block_size = 2, luma_bits = 4, cr_bits = 6, cb_bits = 6;
  std::vector<uint8_t> luma;    // the luma section as stored (plane or run-length code)
  std::vector<uint8_t> chroma;  // the chroma section as stored
  int64_t record_size = -1;     // -1: the sum of the parts
  std::string magic = "Vorn YCrCb Format";

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out(56 + luma.size() + chroma.size(), 0);
    std::memcpy(out.data(), magic.data(), std::min<size_t>(magic.size(), 19));
    const uint32_t size =
        static_cast<uint32_t>(record_size >= 0 ? record_size : 56 + luma.size() + chroma.size());
    const uint32_t fields[] = {static_cast<uint32_t>(version), flags,
                               static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                               static_cast<uint32_t>(block_size), static_cast<uint32_t>(luma_bits),
                               static_cast<uint32_t>(cr_bits), static_cast<uint32_t>(cb_bits), size};
    for (size_t i = 0; i < 9; ++i) Put32(out, 20 + 4 * i, fields[i]);
    std::copy(luma.begin(), luma.end(), out.begin() + 56);
    std::copy(chroma.begin(), chroma.end(), out.begin() + 56 + static_cast<long>(luma.size()));
    return out;
  }
};

// A frame of one luma nibble everywhere and one chroma value in every block.
inline Record SolidRecord(int32_t width, int32_t height, uint8_t nibble, uint32_t chroma) {
  Record r;
  r.width = width;
  r.height = height;
  r.luma.assign(static_cast<size_t>(width * height / 2), static_cast<uint8_t>(nibble * 0x11));
  r.chroma = PackChroma(std::vector<uint32_t>(static_cast<size_t>(width * height / 4), chroma));
  return r;
}

inline std::vector<uint8_t> AnimFile(int32_t width, int32_t height, int32_t count,
                                     const std::vector<std::vector<uint8_t>>& records,
                                     int32_t version2 = 1) {
  size_t total = 44;
  for (const auto& r : records) total += r.size();
  std::vector<uint8_t> out(total, 0);
  std::memcpy(out.data(), "Vorn Anim-format", 17);
  const uint32_t fields[] = {1, static_cast<uint32_t>(version2), 0, static_cast<uint32_t>(width),
                             static_cast<uint32_t>(height), static_cast<uint32_t>(count)};
  for (size_t i = 0; i < 6; ++i) Put32(out, 20 + 4 * i, fields[i]);
  size_t at = 44;
  for (const auto& r : records) at = static_cast<size_t>(std::copy(r.begin(), r.end(), out.begin() + static_cast<long>(at)) - out.begin());
  return out;
}

// Per channel floor(a/2) + floor(b/2), and floor(a/2) + floor(a/4) + floor(b/4).
inline uint32_t ChannelWise(uint32_t a, uint32_t b, int (*f)(int, int)) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    out |= static_cast<uint32_t>(f(int(a >> shift & 0xFF), int(b >> shift & 0xFF))) << shift;
  return out;
}
inline uint32_t Half(uint32_t a, uint32_t b) {
  return ChannelWise(a, b, [](int x, int y) { return x / 2 + y / 2; });
}
inline uint32_t Quarter(uint32_t a, uint32_t b) {
  return ChannelWise(a, b, [](int x, int y) { return x / 2 + x / 4 + y / 4; });
}

}  // namespace fixtures
