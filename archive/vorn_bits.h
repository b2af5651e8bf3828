// vorn_bits.h - bit order helpers shared by the VORN encoder and decoder.
//
// A VORN byte holds its first bit in the top position. With each byte's bits
// reversed the stream is an ordinary least-significant-bit-first bit stream,
// which both coders then handle a whole code at a time.
#pragma once

#include <array>
#include <cstdint>

namespace zemlo99 {

inline constexpr std::array<uint8_t, 256> kReversedBits = [] {
  std::array<uint8_t, 256> table{};
  for (int v = 0; v < 256; ++v) {
    int r = 0;
    for (int bit = 0; bit < 8; ++bit)
      if (v & (1 << bit)) r |= 0x80 >> bit;
    table[size_t(v)] = uint8_t(r);
  }
  return table;
}();

}  // namespace zemlo99
