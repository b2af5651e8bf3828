// info_scroller.cpp - draws one position of the info text band.
//
// Plain rows copy every non-key pixel whole (top byte included). Fade rows
// mix each channel as FadeTable[Ld][d] + FadeTable[Ls][s] (level first, as
// the table is laid out), where d is the channel of the pixel under the text,
// s the text's, and Ls + Ld = 255; so no channel carries into the next and
// the top byte is 0.
// Both kinds of row are written as branch-free loops the compiler vectorises.
#include "info_scroller.h"

#include "cpu_dispatch.h"

using namespace zemlo99;

namespace {

// The text's level in window row k; 0 for the plain rows.
uint32_t TextLevel(int32_t k) {
  if (k < kTopFadeRows) return static_cast<uint32_t>(16 * k);
  if (k >= kBottomFadeStart) return static_cast<uint32_t>(16 * (kScrollerHeight - k));
  return 0;
}

bool IsFadeRow(int32_t k) { return k < kTopFadeRows || k >= kBottomFadeStart; }

// Wider vectors where the processor has them: the plain rows are most of the band.
ZEMLO_KERNEL void CopyRowKernel(uint32_t* __restrict out, const uint32_t* __restrict in) {
  for (int32_t x = 0; x < kScrollerWidth; ++x) {
    const uint32_t s = in[x];
    out[x] = s == kInfoColourKey ? out[x] : s;
  }
}
ZEMLO_DISPATCH_AVX2(CopyRow, (uint32_t* __restrict out, const uint32_t* __restrict in), (out, in))

// One channel of a fade row: FadeTable[under][d] + FadeTable[text][s], where
// `under` and `text` are the levels Ld and Ls, d and s the pixels, and
// FadeTable[L][v] is (L * v) >> 8. Computed rather than looked up, so that the
// row runs in vector registers; the bytes are the table's.
inline uint32_t FadeChannel(uint32_t d, uint32_t s, uint32_t under, uint32_t text, int shift) {
  return (((under * ((d >> shift) & 0xFF)) >> 8) + ((text * ((s >> shift) & 0xFF)) >> 8)) << shift;
}

ZEMLO_KERNEL void FadeRowKernel(uint32_t* __restrict out, const uint32_t* __restrict in,
                                uint32_t text_level) {
  const uint32_t under_level = 255 - text_level;
  for (int32_t x = 0; x < kScrollerWidth; ++x) {
    const uint32_t s = in[x];
    const uint32_t d = out[x];
    const uint32_t mixed = FadeChannel(d, s, under_level, text_level, 16) |
                           FadeChannel(d, s, under_level, text_level, 8) |
                           FadeChannel(d, s, under_level, text_level, 0);
    out[x] = s == kInfoColourKey ? d : mixed;
  }
}
ZEMLO_DISPATCH_AVX2(FadeRow,
                    (uint32_t* __restrict out, const uint32_t* __restrict in, uint32_t text_level),
                    (out, in, text_level))

}  // namespace

void DrawInfoScroller(Surface& target, Surface& source, int32_t position) {
  const uint32_t* src = source.Lock();
  uint32_t* dst = target.Lock();
  const int64_t src_width = source.Width();
  const int64_t dst_width = target.Width();
  const int32_t first = position % kInfoPeriod;
  for (int32_t k = 0; k < kScrollerHeight; ++k) {
    int32_t row = first + k;
    if (row >= kInfoPeriod) row -= kInfoPeriod;
    const uint32_t* in = src + row * src_width;
    uint32_t* out = dst + (kScrollerTop + k) * dst_width + kScrollerLeft;
    if (IsFadeRow(k)) {
      FadeRow(out, in, TextLevel(k));
    } else {
      CopyRow(out, in);
    }
  }
  source.Unlock();
  target.Unlock();
}
