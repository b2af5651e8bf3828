// frame_rows.cpp - one block row of the full-size decoder, plain and AVX-512.
//
// The 16 table entries of one chroma value are 64 bytes, one 512-bit register.
// Two blocks' entries make the 32-entry table of one two-source permute, whose
// indices are the luma nibbles; so four blocks (8 pixels of each of the two
// rows) take two permutes and one blend, and the pixels land in a register in
// the order they are stored.
#include "frame_rows.h"

#include <immintrin.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "yuv_lut.h"

void DecodeBlockRowPlain(const uint8_t* top, const uint8_t* bottom, const uint32_t* rows,
                         int32_t half, uint32_t* out_top, uint32_t* out_bottom, uint8_t luma_mask,
                         uint32_t rgb_mask) {
  for (int32_t b = 0; b < half; ++b) {
    const uint32_t* lut = YuvLut + rows[b];
    const uint8_t v = top[b] ^ luma_mask, u = bottom[b] ^ luma_mask;
    out_top[2 * b] = lut[v >> 4] ^ rgb_mask;
    out_top[2 * b + 1] = lut[v & 0x0F] ^ rgb_mask;
    out_bottom[2 * b] = lut[u >> 4] ^ rgb_mask;
    out_bottom[2 * b + 1] = lut[u & 0x0F] ^ rgb_mask;
  }
}

namespace {

constexpr int32_t kBlocksPerStep = 4;

// Loads 4 bytes and repeats them in every 32-bit lane (a load, no shuffle).
__attribute__((target("avx512f"))) inline __m512i Repeat(const uint8_t* p) {
  return _mm512_broadcastd_epi32(_mm_loadu_si32(p));
}

// The table rows of blocks b and b + 1 from their three packed chroma bytes.
inline void UnpackPair(const uint8_t* p, uint32_t* rows) {
  rows[0] = (uint32_t{p[0]} << 8 | p[1]) & 0xFFF0;
  rows[1] = (uint32_t{p[1] & 0x0Fu} << 8 | p[2]) << 4;
}

// rows, or (kPacked) the row's packed chroma values in place of rows.
template <bool kInvertLuma, bool kPacked>
__attribute__((target("avx512f"))) void DecodeBlockRowAvx512(
    const uint8_t* top, const uint8_t* bottom, const void* chroma, int32_t half,
    uint32_t* out_top, uint32_t* out_bottom, uint8_t luma_mask, uint32_t rgb_mask) {
  const auto* rows = static_cast<const uint32_t*>(chroma);
  const auto* packed = static_cast<const uint8_t*>(chroma);
  // Lanes 0-7 are the top row's 8 pixels, lanes 8-15 the bottom row's; each
  // lane shifts its nibble out of the row's 4 luma bytes. Indices 16-31 name
  // the second block of a permute's pair.
  const __m512i shifts = _mm512_setr_epi32(4, 0, 12, 8, 20, 16, 28, 24, 4, 0, 12, 8, 20, 16, 28, 24);
  const __m512i second = _mm512_setr_epi32(0, 0, 16, 16, 0, 0, 16, 16, 0, 0, 16, 16, 0, 0, 16, 16);
  const __m512i nibble = _mm512_set1_epi32(0x0F);
  const __m512i rgb = _mm512_set1_epi32(static_cast<int>(rgb_mask));
  constexpr __mmask16 kBottomRow = 0xFF00;  // lanes of the bottom row
  constexpr __mmask16 kSecondPair = 0xF0F0;  // lanes of blocks b+2 and b+3
  // (A & B) | C, or with the nibble inverted (~A & B) | C, for A, B, C = shifted, 0x0F, second.
  constexpr int kIndexLogic = kInvertLuma ? 0xAE : 0xEA;
  const uint32_t* const lut = YuvLut;

  int32_t b = 0;
  for (; b + kBlocksPerStep <= half; b += kBlocksPerStep) {
    const __m512i words = _mm512_mask_broadcastd_epi32(Repeat(top + b), kBottomRow,
                                                       _mm_loadu_si32(bottom + b));
    const __m512i index =
        _mm512_ternarylogic_epi32(_mm512_srlv_epi32(words, shifts), nibble, second, kIndexLogic);
    uint32_t r[kBlocksPerStep];
    if constexpr (kPacked) {
      // Six bytes, four values: 0x0ABC 0x0DEF ... as bytes AB CD EF ...
      uint32_t head;
      std::memcpy(&head, packed + b / 2 * 3, 4);
      head = __builtin_bswap32(head);
      const uint32_t tail = uint32_t{packed[b / 2 * 3 + 4]} << 8 | packed[b / 2 * 3 + 5];
      r[0] = head >> 16 & 0xFFF0;
      r[1] = head >> 4 & 0xFFF0;
      r[2] = ((head & 0xFF) << 8 | tail >> 8) & 0xFFF0;
      r[3] = (tail & 0x0FFF) << 4;
    } else {
      for (int k = 0; k < kBlocksPerStep; ++k) r[k] = rows[b + k];
    }
    const __m512i lo = _mm512_permutex2var_epi32(_mm512_loadu_si512(lut + r[0]), index,
                                                 _mm512_loadu_si512(lut + r[1]));
    const __m512i hi = _mm512_permutex2var_epi32(_mm512_loadu_si512(lut + r[2]), index,
                                                 _mm512_loadu_si512(lut + r[3]));
    const __m512i px = _mm512_xor_si512(_mm512_mask_blend_epi32(kSecondPair, lo, hi), rgb);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out_top + 2 * b), _mm512_castsi512_si256(px));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out_bottom + 2 * b), _mm512_extracti64x4_epi64(px, 1));
  }
  uint32_t tail_rows[kBlocksPerStep];
  if constexpr (kPacked) {
    for (int32_t k = b; k < half; k += 2) UnpackPair(packed + k / 2 * 3, tail_rows + (k - b));
    rows = tail_rows - b;
  }
  DecodeBlockRowPlain(top + b, bottom + b, rows + b, half - b, out_top + 2 * b, out_bottom + 2 * b,
                      luma_mask, rgb_mask);
}

template <bool kPacked>
__attribute__((target("avx512f"))) void DecodeBlockRowAvx512Any(
    const uint8_t* top, const uint8_t* bottom, const std::conditional_t<kPacked, uint8_t, uint32_t>* chroma,
    int32_t half, uint32_t* out_top, uint32_t* out_bottom, uint8_t luma_mask, uint32_t rgb_mask) {
  if (luma_mask == 0xFF)
    DecodeBlockRowAvx512<true, kPacked>(top, bottom, chroma, half, out_top, out_bottom, luma_mask, rgb_mask);
  else
    DecodeBlockRowAvx512<false, kPacked>(top, bottom, chroma, half, out_top, out_bottom, 0, rgb_mask);
}

void DecodePackedBlockRowPlain(const uint8_t* top, const uint8_t* bottom, const uint8_t* packed,
                               int32_t half, uint32_t* out_top, uint32_t* out_bottom,
                               uint8_t luma_mask, uint32_t rgb_mask) {
  uint32_t rows[2];
  for (int32_t b = 0; b < half; b += 2) {
    UnpackPair(packed + b / 2 * 3, rows);
    DecodeBlockRowPlain(top + b, bottom + b, rows, 2, out_top + 2 * b, out_bottom + 2 * b, luma_mask,
                        rgb_mask);
  }
}

bool HasAvx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f");
}

}  // namespace

const BlockRowDecoder DecodeBlockRow = HasAvx512() ? DecodeBlockRowAvx512Any<false> : DecodeBlockRowPlain;
const PackedBlockRowDecoder DecodePackedBlockRow =
    HasAvx512() ? DecodeBlockRowAvx512Any<true> : DecodePackedBlockRowPlain;
