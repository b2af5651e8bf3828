// surface.h - off-screen 32-bit pixel surfaces of the console layer.
//
//   // reads as all zero
//   auto s = std::make_unique<zemlo99::Surface>(192, 144, zemlo99::Format32());
//   uint32_t* px = s->Lock();  px[y * s->Width() + x] = 0xFF0000;  s->Unlock();
//   // scaled copy
//   s->Copy(console, zemlo99::Area{0, 0, 192, 144}, zemlo99::Area{413, 324, 605, 452});
//
// Pixels are 0x00RRGGBB in packed rows of exactly Width() pixels: a locked
// surface is addressed as y * width + x, there is no pitch. Copies between
// areas of different size scale by nearest neighbour: source index =
// floor(destination index * source size / destination size) in each direction.
// Parts of an area outside its surface are clipped, never read or written.
#pragma once

#include <cstdint>
#include <vector>

#include "format.h"

namespace zemlo99 {

class Console;

class Surface {
 public:
  Surface(int32_t width, int32_t height, const Format& format);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  const Format& GetFormat() const { return format_; }

  uint32_t* Lock() { return pixels_.data(); }
  const uint32_t* Lock() const { return pixels_.data(); }
  void Unlock() {}

  void Copy(Surface& target, const Area& source, const Area& destination) const;
  void Copy(Console& target, const Area& source, const Area& destination) const;

 private:
  int32_t width_;
  int32_t height_;
  Format format_;
  std::vector<uint32_t> pixels_;
};

// The copy behind both Surface::Copy calls, on plain pixel memory.
void CopyPixels(const uint32_t* src, int32_t src_width, int32_t src_height, const Area& source,
                uint32_t* dst, int32_t dst_width, int32_t dst_height, const Area& destination);

}  // namespace zemlo99
