// anim_fixtures.cpp - frame records and animation files built byte by byte.
#include "anim_fixtures.h"

#include <algorithm>
#include <cstring>

namespace fixtures {

namespace {

// Writes the lowest byte first, so 0x0102 becomes 02 01 00 00. It overwrites and never grows the
// buffer, which must already hold at + 4 bytes.
void Put32(::Bytes& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

::Bytes PackChroma(const std::vector<uint32_t>& values) {
  ::Bytes out;
  // Two values of 0x820 become 82 08 20. An odd last value has no partner and is left out, and a
  // value above 12 bits would spill into its neighbour's nibble.
  for (size_t i = 0; i + 1 < values.size(); i += 2) {
    out.push_back(static_cast<uint8_t>(values[i] >> 4));
    out.push_back(static_cast<uint8_t>((values[i] & 0xF) << 4 | values[i + 1] >> 8));
    out.push_back(static_cast<uint8_t>(values[i + 1]));
  }
  return out;
}

::Bytes Record::Bytes() const {
  ::Bytes out(56 + luma.size() + chroma.size(), 0);
  // Stopping at 19 bytes keeps the zero that ends the 20-byte field, however long magic is.
  std::memcpy(out.data(), magic.data(), std::min<size_t>(magic.size(), 19));
  // A record_size of zero or more is written as given, even when it disagrees with the sections
  // that follow.
  const uint32_t size = static_cast<uint32_t>(
      record_size >= 0 ? record_size : int64_t(56 + luma.size() + chroma.size()));
  const uint32_t fields[] = {static_cast<uint32_t>(version),
                             flags,
                             static_cast<uint32_t>(width),
                             static_cast<uint32_t>(height),
                             static_cast<uint32_t>(block_size),
                             static_cast<uint32_t>(luma_bits),
                             static_cast<uint32_t>(cr_bits),
                             static_cast<uint32_t>(cb_bits),
                             size};
  // Nine fields from offset 20 end at 56, where the luma section begins.
  for (size_t i = 0; i < 9; ++i) Put32(out, 20 + 4 * i, fields[i]);
  std::copy(luma.begin(), luma.end(), out.begin() + 56);
  std::copy(chroma.begin(), chroma.end(), out.begin() + 56 + static_cast<long>(luma.size()));
  return out;
}

Record SolidRecord(int32_t width, int32_t height, uint8_t nibble, uint32_t chroma) {
  Record r;
  r.width = width;
  r.height = height;
  // Multiplying by 0x11 puts the nibble in both halves of the byte, one per pixel: 3 becomes 0x33.
  r.luma.assign(static_cast<size_t>(width * height / 2), static_cast<uint8_t>(nibble * 0x11));
  // One chroma value covers a 2 x 2 block, so 96 x 72 pixels take 1728 values, packed into 2592
  // bytes.
  r.chroma = PackChroma(std::vector<uint32_t>(static_cast<size_t>(width * height / 4), chroma));
  return r;
}

::Bytes SolidFrame(int32_t width, int32_t height, int luma, int cr, int cb) {
  // Cr fills the upper six bits: 32 and 32 give 0x820.
  return SolidRecord(width, height, static_cast<uint8_t>(luma), static_cast<uint32_t>(cr << 6 | cb))
      .Bytes();
}

::Bytes AnimFile(int32_t width, int32_t height, int32_t count, const std::vector<::Bytes>& records,
                 int32_t version2) {
  ::Bytes out(44, 0);
  // The 17 bytes are the 16 characters and their closing zero.
  std::memcpy(out.data(), "Vorn Anim-format", 17);
  const uint32_t fields[] = {1,
                             static_cast<uint32_t>(version2),
                             0,
                             static_cast<uint32_t>(width),
                             static_cast<uint32_t>(height),
                             static_cast<uint32_t>(count)};
  for (size_t i = 0; i < 6; ++i) Put32(out, 20 + 4 * i, fields[i]);
  // The records are not checked against count, so a header can claim more or fewer frames than
  // follow.
  for (const auto& r : records) out.insert(out.end(), r.begin(), r.end());
  return out;
}

}  // namespace fixtures
