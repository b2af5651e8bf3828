// frame_chroma.h - reading the packed chroma values and choosing each block's
// chroma by the drawing options; shared by both frame decoders.
#pragma once

#include <cstdint>

#include "frame.h"

namespace zemlo99 {

// Sequential reader of the packed 12-bit chroma values.
class ChromaReader {
 public:
  explicit ChromaReader(const uint8_t* bytes) : p_(bytes) {}
  uint32_t Next() {
    uint32_t v;
    if (!odd_) {
      v = uint32_t{p_[0]} << 4 | p_[1] >> 4;
    } else {
      v = uint32_t{p_[1] & 0x0Fu} << 8 | p_[2];
      p_ += 3;
    }
    odd_ = !odd_;
    return v;
  }

 private:
  const uint8_t* p_;
  bool odd_ = false;
};

// The chroma of the next block, by the options: grey, tint (the decoder's own
// tint bit), or the next stored value, possibly with Cr and Cb exchanged.
inline uint32_t ChooseChroma(ChromaReader& stored, uint32_t options, uint32_t tint_bit) {
  if (options & ANIM_GREY) return kGreyChroma;
  if (options & tint_bit) return options >> kAnimTintShift;
  const uint32_t q = stored.Next();
  if (options & ANIM_SWAP_CHROMA) return (q & 0x3F) << 6 | q >> 6;
  return q;
}

}  // namespace zemlo99
