// targa.h - LoadTarga: a Targa picture into a new 32-bit surface.
//
//   // through FileLoad; null on failure
//   std::unique_ptr<zemlo99::Surface> bg = LoadTarga("bg.tga");
//   zemlo99::MediaError why;
//   auto pic = zemlo99::LoadTargaFromMemory(bytes, length, &why); // the same from bytes in memory
//
// The pictures are uncompressed true colour. Of the 18-byte header only these
// fields are read (little-endian):
//   12  2  width, unsigned     14  2  height, unsigned     16  1  bits per pixel, 24 or 32
// Pixel data follows at byte 18: rows of width pixels, blue, green, red (and
// alpha for 32 bits, which is dropped), the bottom row first. The picture is
// always flipped so that the last stored row becomes the top row, whatever the
// descriptor byte says. Other depths and files shorter than their header says
// give null. Results are values: the new surface, owned by the caller, or null,
// and the reason in *why when asked (media_error.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "media_error.h"

namespace zemlo99 {

class Surface;

}  // namespace zemlo99

std::unique_ptr<zemlo99::Surface> LoadTarga(const char* name, zemlo99::MediaError* why = nullptr);

namespace zemlo99 {

std::unique_ptr<Surface> LoadTargaFromMemory(const uint8_t* data, size_t length,
                                             MediaError* why = nullptr);

}  // namespace zemlo99
