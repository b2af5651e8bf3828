// targa.cpp - the Targa loader: 24- and 32-bit uncompressed pictures, flipped.
#include "targa.h"

#include <algorithm>

#include "byte_order.h"
#include "file_system.h"
#include "surface.h"

using namespace zemlo99;

namespace {

// Turns picture bytes into a new surface, in one pass and only after the header and length have
// passed their checks. LoadTarga fetches the file's bytes and hands them to LoadTargaFromMemory;
// failures found in either leave through Refuse.
constexpr size_t kHeaderSize = 18;
constexpr size_t kOffsetWidth = 12, kOffsetHeight = 14, kOffsetDepth = 16;

std::unique_ptr<Surface> Refuse(MediaError reason, MediaError* why) {
  if (why) *why = reason;
  return nullptr;
}

}  // namespace

namespace zemlo99 {

std::unique_ptr<Surface> LoadTargaFromMemory(const uint8_t* data, size_t length, MediaError* why) {
  if (!data || length < kHeaderSize) return Refuse(MediaError::TooShort, why);
  const uint32_t width = GetLe16(data + kOffsetWidth);
  const uint32_t height = GetLe16(data + kOffsetHeight);
  const uint32_t depth = data[kOffsetDepth];
  if (depth != 24 && depth != 32) return Refuse(MediaError::UnsupportedDepth, why);
  const size_t bytes_per_pixel = depth / 8;
  // At most 65535 x 65535 x 4 bytes: no overflow in size_t.
  const size_t row_bytes = size_t{width} * bytes_per_pixel;
  // The first check guarantees length >= kHeaderSize, so the subtraction cannot wrap. A 2 x 2
  // picture at 24 bits needs 12 bytes after the header, 30 in all; extra bytes are ignored.
  if (length - kHeaderSize < row_bytes * height) return Refuse(MediaError::Truncated, why);

  auto surface = std::make_unique<Surface>(static_cast<int32_t>(width),
                                           static_cast<int32_t>(height), Format32());
  uint32_t* out = surface->Lock();
  // Testing before decrementing lets the unsigned y reach 0 and stop. The output pointer just runs
  // on, so the surface's rows must lie without gaps.
  for (uint32_t y = height; y-- > 0;) {
    const uint8_t* in = data + kHeaderSize + size_t{y} * row_bytes;
    for (uint32_t x = 0; x < width; ++x, in += bytes_per_pixel)
      *out++ = uint32_t{in[2]} << 16 | uint32_t{in[1]} << 8 | in[0];
  }
  surface->Unlock();
  if (why) *why = MediaError::None;
  return surface;
}

}  // namespace zemlo99

std::unique_ptr<Surface> LoadTarga(const char* name, MediaError* why) {
  int32_t length = 0;
  OwnedBuffer bytes = FileLoad(name, length);
  if (!bytes) return Refuse(MediaError::NotFound, why);
  // A negative length becomes 0 rather than a huge size_t, and is refused as TooShort.
  return LoadTargaFromMemory(bytes.get(), static_cast<size_t>(std::max(length, 0)), why);
}
