// byte_order.h - little-endian reads and writes for the system's file formats.
//
//   if (size - at < 4) return false;        // the caller checks bounds first
//   uint32_t n = zemlo99::GetLe32(bytes + at);       // bytes[at] is the lowest byte
//   zemlo99::PutLe32(out, n);
//
// Every format of the system (archive, VORN stream, animation, frame, Targa)
// stores its numbers little-endian, whatever the machine's own order. These
// helpers only assemble bytes; bounds are the caller's job.
#pragma once

#include <cstdint>

namespace zemlo99 {

inline uint16_t GetLe16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

inline uint32_t GetLe32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void PutLe16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

inline void PutLe32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

}  // namespace zemlo99
