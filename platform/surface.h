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
/// @file
/// Surface: off-screen 32-bit pixel surfaces, and their scaled, clipped copies.
#pragma once

#include <cstdint>
#include <vector>

#include "format.h"

namespace zemlo99 {

class Console;

/// An off-screen picture of 0x00RRGGBB pixels in packed rows. Owns its pixels;
/// a plain value (copies copy the pixels). One thread at a time.
class Surface {
 public:
  /// A surface of width x height pixels, all zero (negative sizes count as 0);
  /// format is kept for GetFormat, the pixels are 32-bit whatever it says.
  Surface(int32_t width, int32_t height, const Format& format);

  /// The width in pixels.
  int32_t Width() const { return width_; }
  /// The height in pixels.
  int32_t Height() const { return height_; }
  /// The format given at construction.
  const Format& GetFormat() const { return format_; }

  /// The pixels, pixel (x, y) at y * Width() + x, owned by the surface and valid
  /// as long as it lives. Locking only hands out the pointer.
  uint32_t* Lock() { return pixels_.data(); }
  /// The same, read-only.
  const uint32_t* Lock() const { return pixels_.data(); }
  /// Nothing to do: kept so that code reads Lock ... Unlock.
  void Unlock() {}

  /// Copies the source area of this surface to the destination area of target,
  /// scaled by nearest neighbour when the sizes differ; parts outside either
  /// surface are clipped. An empty area copies nothing.
  void Copy(Surface& target, const Area& source, const Area& destination) const;
  /// The same into the console's pixel memory; it shows on the console's next Update.
  void Copy(Console& target, const Area& source, const Area& destination) const;

 private:
  int32_t width_;
  int32_t height_;
  Format format_;
  std::vector<uint32_t> pixels_;
};

/// The copy behind both Surface::Copy calls, on plain pixel memory: src is
/// src_width x src_height pixels and dst dst_width x dst_height, both packed rows
/// that the caller owns. Scales and clips as Surface::Copy does.
void CopyPixels(const uint32_t* src, int32_t src_width, int32_t src_height, const Area& source,
                uint32_t* dst, int32_t dst_width, int32_t dst_height, const Area& destination);

}  // namespace zemlo99
