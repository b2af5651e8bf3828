// targa.h - LoadTarga: a Targa picture into a new 32-bit surface.
// (Contract for the driver; the media layer fills it in.)
//
//   std::unique_ptr<Surface> bg = LoadTarga("bg.tga");   // null on failure
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

class Surface;

std::unique_ptr<Surface> LoadTarga(const char* name);
std::unique_ptr<Surface> LoadTargaFromMemory(const uint8_t* data, size_t length);
