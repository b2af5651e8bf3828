// fuzz_targa - any bytes as a Targa picture: a loaded picture has the header's
// size and every pixel is the file's blue, green and red of the row counted
// from the bottom, top byte 0.
#include <memory>

#include "fuzz_support.h"
#include "surface.h"
#include "targa.h"

using namespace zemlo99;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::unique_ptr<Surface> picture = LoadTargaFromMemory(data, size);
  if (!picture) return 0;
  if (size < 18) std::abort();
  const int32_t width = data[12] | data[13] << 8, height = data[14] | data[15] << 8;
  const size_t depth = data[16];
  if ((depth != 24 && depth != 32) || picture->Width() != width || picture->Height() != height)
    std::abort();
  const size_t bytes = depth / 8;
  if (size < 18 + size_t(width) * size_t(height) * bytes) std::abort();

  const uint32_t* pixels = picture->Lock();
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = data + 18 + size_t(height - 1 - y) * size_t(width) * bytes;
    for (int32_t x = 0; x < width; ++x) {
      const uint8_t* in = row + size_t(x) * bytes;
      if (pixels[size_t(y) * size_t(width) + size_t(x)] !=
          (uint32_t(in[2]) << 16 | uint32_t(in[1]) << 8 | in[0]))
        std::abort();
    }
  }
  picture->Unlock();
  return 0;
}
