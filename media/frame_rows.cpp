// frame_rows.cpp - one block row of the full-size decoder, plain and AVX-512.
//
// The 16 table entries of one chroma value are 64 bytes, one 512-bit register.
// Two blocks' entries make the 32-entry table of one two-source permute, whose
// indices are the luma nibbles; so four blocks (8 pixels of each of the two
// rows) take two permutes and one blend, and the pixels land in a register in
// the order they are stored.
#include "frame_rows.h"

// The AVX-512 kernels exist for x86 only; other targets (the browser build) take the plain ones.
#if defined(__x86_64__) || defined(__i386__)
#define FRAME_ROWS_AVX512 1
#include <immintrin.h>
#endif

#include <cstdint>
#include <cstring>

#include "yuv_lut.h"

namespace zemlo99 {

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

// The table rows of blocks b and b + 1 from their three packed chroma bytes.
inline void UnpackPair(const uint8_t* p, uint32_t* rows) {
  rows[0] = (uint32_t{p[0]} << 8 | p[1]) & 0xFFF0;
  rows[1] = (uint32_t{p[1] & 0x0Fu} << 8 | p[2]) << 4;
}

#if FRAME_ROWS_AVX512
constexpr int32_t kBlocksPerStep = 4;  // blocks of one permute pair's blend

// The AVX-512 kernels. GCC 12 takes the intrinsics' deliberately undefined
// registers for uninitialised ones; the warning is silenced for them alone
// (clang has no such warning).
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Loads 4 bytes and repeats them in every 32-bit lane (a load, no shuffle).
__attribute__((target("avx512f"))) inline __m512i Repeat(const uint8_t* p) {
  return _mm512_broadcastd_epi32(_mm_loadu_si32(p));
}

// The table rows of eight blocks: from rows, or unpacked from their twelve chroma bytes.
template <bool kPacked>
inline void EightRows(const void* chroma, int32_t b, uint32_t* r) {
  if constexpr (kPacked) {
    // Bytes AB CD EF GH IJ KL MN OP QR ST UV WX hold the values 0xABC 0xDEF ... 0xVWX.
    const auto* p = static_cast<const uint8_t*>(chroma) + b / 2 * 3;
    uint64_t x;
    uint32_t y;
    std::memcpy(&x, p, 8);
    std::memcpy(&y, p + 8, 4);
    x = __builtin_bswap64(x);
    y = __builtin_bswap32(y);
    r[0] = uint32_t(x >> 48) & 0xFFF0;
    r[1] = uint32_t(x >> 36) & 0xFFF0;
    r[2] = uint32_t(x >> 24) & 0xFFF0;
    r[3] = uint32_t(x >> 12) & 0xFFF0;
    r[4] = uint32_t(x) & 0xFFF0;
    r[5] = (uint32_t(x) & 0x0F) << 12 | (y >> 20 & 0xFF0);
    r[6] = y >> 8 & 0xFFF0;
    r[7] = y << 4 & 0xFFF0;
  } else {
    std::memcpy(r, static_cast<const uint32_t*>(chroma) + b, 8 * sizeof(uint32_t));
  }
}

// Four blocks' pixels (table rows r[0..3]): lanes 0-7 the top row's 8, lanes
// 8-15 the bottom row's.
template <bool kInvertLuma>
__attribute__((target("avx512f"))) inline __m512i FourBlocks(const uint8_t* top,
                                                             const uint8_t* bottom,
                                                             const uint32_t* r,
                                                             const uint32_t* lut) {
  // Each lane shifts its nibble out of its row's 4 luma bytes; indices 16-31
  // name the second block of a permute's pair.
  const __m512i shifts =
      _mm512_setr_epi32(4, 0, 12, 8, 20, 16, 28, 24, 4, 0, 12, 8, 20, 16, 28, 24);
  const __m512i second = _mm512_setr_epi32(0, 0, 16, 16, 0, 0, 16, 16, 0, 0, 16, 16, 0, 0, 16, 16);
  const __m512i nibble = _mm512_set1_epi32(0x0F);
  constexpr __mmask16 kBottomRow = 0xFF00;
  constexpr __mmask16 kSecondPair = 0xF0F0;  // lanes of blocks b+2 and b+3
  // (A & B) | C, or with the nibble inverted (~A & B) | C, for A, B, C = shifted, 0x0F, second.
  constexpr int kIndexLogic = kInvertLuma ? 0xAE : 0xEA;

  const __m512i words =
      _mm512_mask_broadcastd_epi32(Repeat(top), kBottomRow, _mm_loadu_si32(bottom));
  const __m512i index =
      _mm512_ternarylogic_epi32(_mm512_srlv_epi32(words, shifts), nibble, second, kIndexLogic);
  const __m512i lo = _mm512_permutex2var_epi32(_mm512_loadu_si512(lut + r[0]), index,
                                               _mm512_loadu_si512(lut + r[1]));
  const __m512i hi = _mm512_permutex2var_epi32(_mm512_loadu_si512(lut + r[2]), index,
                                               _mm512_loadu_si512(lut + r[3]));
  return _mm512_mask_blend_epi32(kSecondPair, lo, hi);
}

// chroma: the rows, or (kPacked) the row's packed chroma values.
template <bool kInvertLuma, bool kInvertRgb, bool kPacked>
__attribute__((target("avx512f"))) void DecodeBlockRowAvx512(
    const uint8_t* top, const uint8_t* bottom, const void* chroma, int32_t half, uint32_t* out_top,
    uint32_t* out_bottom, uint8_t luma_mask, uint32_t rgb_mask) {
  const __m512i rgb = _mm512_set1_epi32(static_cast<int>(rgb_mask));
  const uint32_t* const lut = YuvLut;
  int32_t b = 0;
  // Eight blocks: two groups of four, their top halves and bottom halves joined
  // into one 16-pixel store per row.
  for (; b + 2 * kBlocksPerStep <= half; b += 2 * kBlocksPerStep) {
    uint32_t r[2 * kBlocksPerStep];
    EightRows<kPacked>(chroma, b, r);
    const __m512i first = FourBlocks<kInvertLuma>(top + b, bottom + b, r, lut);
    const __m512i next = FourBlocks<kInvertLuma>(top + b + 4, bottom + b + 4, r + 4, lut);
    __m512i upper = _mm512_shuffle_i64x2(first, next, 0x44),
            lower = _mm512_shuffle_i64x2(first, next, 0xEE);
    if constexpr (kInvertRgb) {
      upper = _mm512_xor_si512(upper, rgb);
      lower = _mm512_xor_si512(lower, rgb);
    }
    _mm512_storeu_si512(out_top + 2 * b, upper);
    _mm512_storeu_si512(out_bottom + 2 * b, lower);
  }
  uint32_t tail_rows[2 * kBlocksPerStep];
  const uint32_t* tail = tail_rows;
  if constexpr (kPacked) {
    const auto* packed = static_cast<const uint8_t*>(chroma);
    for (int32_t k = b; k < half; k += 2) UnpackPair(packed + k / 2 * 3, tail_rows + (k - b));
  } else {
    tail = static_cast<const uint32_t*>(chroma) + b;
  }
  DecodeBlockRowPlain(top + b, bottom + b, tail, half - b, out_top + 2 * b, out_bottom + 2 * b,
                      luma_mask, rgb_mask);
}

using Kernel = void (*)(const uint8_t*, const uint8_t*, const void*, int32_t, uint32_t*, uint32_t*,
                        uint8_t, uint32_t);

// The row kernel for these masks.
template <bool kPacked>
Kernel ChooseKernel(uint8_t luma_mask, uint32_t rgb_mask) {
  static constexpr Kernel kKernels[2][2] = {
      {DecodeBlockRowAvx512<false, false, kPacked>, DecodeBlockRowAvx512<false, true, kPacked>},
      {DecodeBlockRowAvx512<true, false, kPacked>, DecodeBlockRowAvx512<true, true, kPacked>}};
  return kKernels[luma_mask != 0][rgb_mask != 0];
}

void DecodeBlockRowAvx512Any(const uint8_t* top, const uint8_t* bottom, const uint32_t* rows,
                             int32_t half, uint32_t* out_top, uint32_t* out_bottom,
                             uint8_t luma_mask, uint32_t rgb_mask) {
  ChooseKernel<false>(luma_mask, rgb_mask)(top, bottom, rows, half, out_top, out_bottom,
                                           luma_mask ? 0xFF : 0, rgb_mask);
}

template <bool kInvertLuma, bool kInvertRgb>
__attribute__((target("avx512f"))) void DecodePackedRowsAvx512(const uint8_t* luma,
                                                               const uint8_t* packed, int32_t half,
                                                               int32_t block_rows, uint32_t* pixels,
                                                               uint8_t luma_mask,
                                                               uint32_t rgb_mask) {
  for (int32_t r = 0; r < block_rows; ++r) {
    const uint8_t* top = luma + int64_t{2 * r} * half;
    uint32_t* out = pixels + int64_t{4 * r} * half;
    DecodeBlockRowAvx512<kInvertLuma, kInvertRgb, true>(top, top + half,
                                                        packed + int64_t{r} * half / 2 * 3, half,
                                                        out, out + 2 * half, luma_mask, rgb_mask);
  }
}

#pragma GCC diagnostic pop

void DecodePackedRowsAvx512Any(const uint8_t* luma, const uint8_t* packed, int32_t half,
                               int32_t block_rows, uint32_t* pixels, uint8_t luma_mask,
                               uint32_t rgb_mask) {
  using Rows =
      void (*)(const uint8_t*, const uint8_t*, int32_t, int32_t, uint32_t*, uint8_t, uint32_t);
  static constexpr Rows kKernels[2][2] = {
      {DecodePackedRowsAvx512<false, false>, DecodePackedRowsAvx512<false, true>},
      {DecodePackedRowsAvx512<true, false>, DecodePackedRowsAvx512<true, true>}};
  kKernels[luma_mask != 0][rgb_mask != 0](luma, packed, half, block_rows, pixels,
                                          luma_mask ? 0xFF : 0, rgb_mask);
}

void DecodePackedBlockRowAvx512Any(const uint8_t* top, const uint8_t* bottom, const uint8_t* packed,
                                   int32_t half, uint32_t* out_top, uint32_t* out_bottom,
                                   uint8_t luma_mask, uint32_t rgb_mask) {
  ChooseKernel<true>(luma_mask, rgb_mask)(top, bottom, packed, half, out_top, out_bottom,
                                          luma_mask ? 0xFF : 0, rgb_mask);
}
#endif  // FRAME_ROWS_AVX512

void DecodePackedBlockRowPlain(const uint8_t* top, const uint8_t* bottom, const uint8_t* packed,
                               int32_t half, uint32_t* out_top, uint32_t* out_bottom,
                               uint8_t luma_mask, uint32_t rgb_mask) {
  uint32_t rows[2];
  for (int32_t b = 0; b < half; b += 2, packed += 3) {
    UnpackPair(packed, rows);
    DecodeBlockRowPlain(top + b, bottom + b, rows, 2, out_top + 2 * b, out_bottom + 2 * b,
                        luma_mask, rgb_mask);
  }
}

void DecodePackedRowsPlain(const uint8_t* luma, const uint8_t* packed, int32_t half,
                           int32_t block_rows, uint32_t* pixels, uint8_t luma_mask,
                           uint32_t rgb_mask) {
  for (int32_t r = 0; r < block_rows; ++r) {
    const uint8_t* top = luma + int64_t{2 * r} * half;
    uint32_t* out = pixels + int64_t{4 * r} * half;
    DecodePackedBlockRowPlain(top, top + half, packed + int64_t{r} * half / 2 * 3, half, out,
                              out + 2 * half, luma_mask, rgb_mask);
  }
}

#if FRAME_ROWS_AVX512
bool HasAvx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f");
}
#endif

}  // namespace

#if FRAME_ROWS_AVX512
const BlockRowDecoder DecodeBlockRow = HasAvx512() ? DecodeBlockRowAvx512Any : DecodeBlockRowPlain;
const PackedBlockRowDecoder DecodePackedBlockRow =
    HasAvx512() ? DecodePackedBlockRowAvx512Any : DecodePackedBlockRowPlain;
const PackedRowsDecoder DecodePackedRows =
    HasAvx512() ? DecodePackedRowsAvx512Any : DecodePackedRowsPlain;
#else
const BlockRowDecoder DecodeBlockRow = DecodeBlockRowPlain;
const PackedBlockRowDecoder DecodePackedBlockRow = DecodePackedBlockRowPlain;
const PackedRowsDecoder DecodePackedRows = DecodePackedRowsPlain;
#endif

}  // namespace zemlo99
