// fuzz_info_scroller - DrawInfoScroller with info pictures of any size that
// LoadTarga gives and the presentation pass accepts, at any position, over
// targets of any size the scroller allows, checked pixel by pixel against
// the rule the band is drawn by (FadeTable for the fade rows).
//
// Input: depth byte, width and height (16-bit each), position (32-bit),
// target width and height above their minimum (one byte each), then the
// bytes the picture's pixels are drawn from (a quarter of them the colour key).
#include <memory>
#include <vector>

#include "fade_table.h"
#include "format.h"
#include "fuzz_support.h"
#include "info_scroller.h"
#include "surface.h"
#include "targa.h"

using namespace zemlo99;

namespace {

constexpr size_t kTargaHeader = 18;
constexpr int64_t kMaxPixels = 4 << 20;
constexpr int32_t kMinTargetWidth = kScrollerLeft + kScrollerWidth;
constexpr int32_t kMinTargetHeight = kScrollerTop + kScrollerHeight;

// Kept between runs: a fresh picture of several MiB each time costs more than drawing it.
const std::vector<uint8_t>& MakeTarga(uint32_t width, uint32_t height, uint32_t depth,
                                      ByteSource& in) {
  static std::vector<uint8_t> tga;
  const size_t bytes = depth / 8, pixels = size_t(width) * height;
  tga.assign(kTargaHeader + pixels * bytes, 0);
  tga[2] = 2;
  tga[12] = uint8_t(width), tga[13] = uint8_t(width >> 8);
  tga[14] = uint8_t(height), tga[15] = uint8_t(height >> 8);
  tga[16] = uint8_t(depth);
  const uint8_t* colours = in.Rest();
  const size_t n = in.RestSize();
  for (size_t i = 0; i < pixels; ++i) {
    uint8_t* p = tga.data() + kTargaHeader + i * bytes;
    const uint8_t c = n ? colours[(i * 7 + i / 613) % n] : uint8_t(i);
    const bool key = (c & 3) == 0;
    p[0] = key ? 0xFF : uint8_t(c * 37);
    p[1] = key ? 0x00 : uint8_t(c * 91 + i);
    p[2] = key ? 0xFF : uint8_t(c ^ (i >> 5));
    if (bytes == 4) p[3] = c;
  }
  return tga;
}

uint32_t Mix(uint32_t under, uint32_t text, uint32_t text_level) {
  uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    const uint32_t d = (under >> shift) & 0xFF, s = (text >> shift) & 0xFF;
    out |= uint32_t(FadeTable[(255 - text_level) * kFadeValues + d] +
                    FadeTable[text_level * kFadeValues + s])
           << shift;
  }
  return out;
}

uint32_t TextLevel(int32_t k) {
  return k < kTopFadeRows ? uint32_t(16 * k) : uint32_t(16 * (kScrollerHeight - k));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  BuildFadeTable();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ByteSource in(data, size);
  const uint32_t depth = (in.Byte() & 1) ? 32 : 24;
  const uint32_t width = in.Byte() | uint32_t(in.Byte()) << 8;
  const uint32_t height = in.Byte() | uint32_t(in.Byte()) << 8;
  const int32_t position = int32_t(in.Le32() & 0x7FFFFFFF);
  const int32_t target_width = kMinTargetWidth + in.Byte();
  const int32_t target_height = kMinTargetHeight + in.Byte();
  if (int64_t(width) * height > kMaxPixels) return 0;

  const std::vector<uint8_t>& tga = MakeTarga(width, height, depth, in);
  const std::unique_ptr<Surface> info = LoadTargaFromMemory(tga.data(), tga.size());
  if (!info) std::abort();
  // The presentation pass refuses an info picture smaller than the band's period.
  if (info->Width() < kInfoWidth || info->Height() < kInfoPeriod) return 0;

  Surface target(target_width, target_height, Format32());
  uint32_t* dst = target.Lock();
  for (int64_t i = 0; i < int64_t(target_width) * target_height; ++i)
    dst[i] = uint32_t(i * 2654435761u);
  const std::vector<uint32_t> before(dst, dst + int64_t(target_width) * target_height);
  target.Unlock();

  DrawInfoScroller(target, *info, position);

  const uint32_t* src = info->Lock();
  dst = target.Lock();
  for (int32_t y = 0; y < target_height; ++y) {
    const int32_t k = y - kScrollerTop;
    for (int32_t x = 0; x < target_width; ++x) {
      const size_t at = size_t(y) * size_t(target_width) + size_t(x);
      uint32_t want = before[at];
      if (k >= 0 && k < kScrollerHeight && x >= kScrollerLeft && x < kMinTargetWidth) {
        const int32_t row = int32_t((int64_t(position) + k) % kInfoPeriod);
        const uint32_t s = src[size_t(row) * width + size_t(x - kScrollerLeft)];
        const bool fade = k < kTopFadeRows || k >= kBottomFadeStart;
        if (s != kInfoColourKey) want = fade ? Mix(want, s, TextLevel(k)) : s;
      }
      if (dst[at] != want) std::abort();
    }
  }
  return 0;
}
