// tga_writer.cpp - the Targa writer.
#include "tga_writer.h"

namespace {

constexpr size_t kHeaderSize = 18;
constexpr uint8_t kTrueColour = 2;
constexpr uint8_t kBitsPerPixel = 24;
// Width and height each go into a 16-bit header field, so 65535 is the longest side that can be
// stored.
constexpr int32_t kMaxSide = 0xFFFF;

// Low byte first: 320 (0x0140) is stored as 0x40, 0x01.
void PutLe16(std::vector<uint8_t>& out, size_t at, int32_t value) {
  out[at] = static_cast<uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<uint8_t>(value >> 8 & 0xFF);
}

}  // namespace

std::vector<uint8_t> EncodeTarga(const Picture& canvas) {
  if (canvas.width <= 0 || canvas.height <= 0 || canvas.width > kMaxSide ||
      canvas.height > kMaxSide)
    return {};
  // The zero fill supplies each header field not set below, including the descriptor whose 0 means
  // bottom row first; the loop's downward y must agree with it.
  std::vector<uint8_t> out(kHeaderSize, 0);
  out[2] = kTrueColour;
  PutLe16(out, 12, canvas.width);
  PutLe16(out, 14, canvas.height);
  out[16] = kBitsPerPixel;
  out.reserve(kHeaderSize + static_cast<size_t>(canvas.width) * canvas.height * 3);
  for (int32_t y = canvas.height - 1; y >= 0; --y)
    for (int32_t x = 0; x < canvas.width; ++x) {
      uint32_t p = canvas.At(x, y);
      out.push_back(static_cast<uint8_t>(p & 0xFF));
      out.push_back(static_cast<uint8_t>(p >> 8 & 0xFF));
      out.push_back(static_cast<uint8_t>(p >> 16 & 0xFF));
    }
  return out;
}
