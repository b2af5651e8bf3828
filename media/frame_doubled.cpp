// frame_doubled.cpp - the double-size decoder.
//
// Two luma rows are converted per step into the row buffers P and Q; the rows
// converted in the step before (A and B) are emitted as four output rows, so
// the output runs one step behind: its first rows are black and the picture
// sits two output rows lower than plain doubling would put it. New pixels
// between converted ones are averages (smoothing) or copies (ANIM_NO_SMOOTH).
#include <vector>

#include "cpu_dispatch.h"
#include "frame.h"
#include "frame_chroma.h"
#include "frame_rows.h"
#include "yuv_lut.h"

using namespace zemlo99;

namespace {

// floor(a/2) + floor(b/2) per channel, all three in one addition.
inline uint32_t Avg(uint32_t a, uint32_t b) { return ((a & 0xFEFEFE) + (b & 0xFEFEFE)) >> 1; }

// Cr and Cb halves each become floor(q/2) + floor(tint/2).
inline uint32_t MixWithTint(uint32_t q, uint32_t tint) {
  const uint32_t cr = (q >> 6) / 2 + ((tint >> 6) & 0x3F) / 2;
  const uint32_t cb = (q & 0x3F) / 2 + (tint & 0x3F) / 2;
  return cr << 6 | cb;
}

// Rows 'upper' and 'lower' of the output from the converted rows top and bottom.
// Wider vectors where the processor has them.
ZEMLO_KERNEL void EmitSmoothedKernel(const uint32_t* __restrict top,
                                     const uint32_t* __restrict bottom, int32_t w,
                                     uint32_t* __restrict upper, uint32_t* __restrict lower) {
  for (int32_t x = 0; x < w - 1; ++x) {
    const uint32_t e = Avg(top[x], top[x + 1]);
    upper[2 * x] = top[x];
    upper[2 * x + 1] = e;
    lower[2 * x] = Avg(top[x], bottom[x]);
    lower[2 * x + 1] = Avg(e, Avg(bottom[x], bottom[x + 1]));
  }
  const int32_t x = w - 1;
  upper[2 * x] = upper[2 * x + 1] = top[x];
  lower[2 * x] = lower[2 * x + 1] = Avg(top[x], bottom[x]);
}
ZEMLO_DISPATCH_AVX512_AVX2(EmitSmoothed,
                           (const uint32_t* __restrict top, const uint32_t* __restrict bottom,
                            int32_t w, uint32_t* __restrict upper, uint32_t* __restrict lower),
                           (top, bottom, w, upper, lower))

void EmitDoubled(const uint32_t* row, int32_t w, uint32_t* out) {
  for (int32_t x = 0; x < w; ++x) out[2 * x] = out[2 * x + 1] = row[x];
}

}  // namespace

void CYCrCbFrame::DecodeDoubled(uint32_t* pixels, uint32_t options) const {
  if (!luma_ || !chroma_ || block_size_ != kFrameBlockSize) return;
  const int32_t w = width_, h = height_, half = w / 2;
  const int64_t out_width = 2 * int64_t{w};
  const uint32_t rgb_mask = (options & ANIM_INVERT_RGB) ? 0xFFFFFF : 0;
  const uint8_t luma_mask = (options & ANIM_INVERT_LUMA) ? 0xFF : 0;
  const uint32_t tint = options >> kAnimTintShift;

  std::vector<uint32_t> rows(4 * static_cast<size_t>(w), 0);
  uint32_t* a = rows.data();
  uint32_t* b = a + w;
  uint32_t* p = b + w;
  uint32_t* q = p + w;

  // Stored chroma as it stands (the usual case): the full-size decoder's row
  // kernel converts both rows, the chroma read packed. On the last step the
  // row below lies past the plane; Q is then converted from row 2s + 1 again
  // and never shown.
  const bool packed =
      !(options & (ANIM_GREY | ANIM_TINT | ANIM_TINT_FULL | ANIM_SWAP_CHROMA)) && half % 2 == 0;
  ChromaReader stored(chroma_.get());
  for (int32_t s = 0; s < h / 2; ++s) {
    const uint8_t* luma_p = luma_.get() + int64_t{2 * s + 1} * half;
    const bool has_q = 2 * s + 2 < h;  // on the last step that row lies past the plane
    const uint8_t* luma_q = has_q ? luma_p + half : luma_p;
    if (packed) {
      DecodePackedBlockRow(luma_p, luma_q, chroma_.get() + int64_t{s} * half / 2 * 3, half, p, q,
                           luma_mask, rgb_mask);
    } else {
      for (int32_t blk = 0; blk < half; ++blk) {
        uint32_t chroma = ChooseChroma(stored, options, ANIM_TINT_FULL);
        if (options & ANIM_TINT) chroma = MixWithTint(chroma, tint);
        const uint32_t* lut = YuvLut + chroma * 16;
        const uint8_t v = luma_p[blk] ^ luma_mask;
        p[2 * blk] = lut[v >> 4] ^ rgb_mask;
        p[2 * blk + 1] = lut[v & 0x0F] ^ rgb_mask;
        if (has_q) {
          const uint8_t u = luma_q[blk] ^ luma_mask;
          q[2 * blk] = lut[u >> 4] ^ rgb_mask;
          q[2 * blk + 1] = lut[u & 0x0F] ^ rgb_mask;
        }
      }
    }

    uint32_t* out = pixels + 4 * s * out_width;
    if (options & ANIM_NO_SMOOTH) {
      EmitDoubled(a, w, out);
      EmitDoubled(a, w, out + out_width);
      EmitDoubled(b, w, out + 2 * out_width);
      EmitDoubled(b, w, out + 3 * out_width);
    } else {
      EmitSmoothed(a, b, w, out, out + out_width);
      EmitSmoothed(b, p, w, out + 2 * out_width, out + 3 * out_width);
    }
    std::swap(a, p);
    std::swap(b, q);
  }
}
