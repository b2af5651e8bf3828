// info_scroller.cpp - draws one position of the info text band.
//
// Plain rows copy every non-key pixel whole (top byte included). Fade rows
// mix each channel as FadeTable[Ld][under] + FadeTable[Ls][text] with
// Ls + Ld = 255, so no channel carries into the next and the top byte is 0.
#include "info_scroller.h"

#include "fade_table.h"

namespace {

// The text's level in window row k; 0 for the plain rows.
int32_t TextLevel(int32_t k) {
  if (k < kTopFadeRows) return 16 * k;
  if (k >= kBottomFadeStart) return 16 * (kScrollerHeight - k);
  return 0;
}

bool IsFadeRow(int32_t k) { return k < kTopFadeRows || k >= kBottomFadeStart; }

void CopyRow(uint32_t* out, const uint32_t* in) {
  for (int32_t x = 0; x < kScrollerWidth; ++x) {
    const uint32_t s = in[x];
    out[x] = s == kInfoColourKey ? out[x] : s;
  }
}

uint32_t Channel(const uint8_t* text_row, const uint8_t* under_row, uint32_t s, uint32_t d,
                 int shift) {
  return static_cast<uint32_t>(under_row[(d >> shift) & 0xFF] + text_row[(s >> shift) & 0xFF])
         << shift;
}

void FadeRow(uint32_t* out, const uint32_t* in, int32_t text_level) {
  const uint8_t* text_row = FadeTable + text_level * kFadeValues;
  const uint8_t* under_row = FadeTable + (255 - text_level) * kFadeValues;
  for (int32_t x = 0; x < kScrollerWidth; ++x) {
    const uint32_t s = in[x];
    if (s == kInfoColourKey) continue;
    const uint32_t d = out[x];
    out[x] = Channel(text_row, under_row, s, d, 16) | Channel(text_row, under_row, s, d, 8) |
             Channel(text_row, under_row, s, d, 0);
  }
}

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
