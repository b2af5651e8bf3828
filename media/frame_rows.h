// frame_rows.h - the full-size decoder's inner steps: block rows (two pixel
// rows each) of luma through the colour table.
//
//   DecodeBlockRow(top, bottom, rows, half, out_top, out_bottom, luma_mask, rgb_mask);
//   DecodePackedBlockRow(top, bottom, packed, half, out_top, out_bottom, luma_mask, rgb_mask);
//   DecodePackedRows(luma, packed, half, height / 2, pixels, luma_mask, rgb_mask);
//
// rows[b] is the index of block b's first table entry (its chroma value x 16);
// top and bottom hold the half = width / 2 luma bytes of the two rows. Pixel
// 2b of a row is YuvLut[rows[b] + high nibble] and 2b + 1 that of the low
// nibble, after the luma byte is XORed with luma_mask; every pixel is XORed
// with rgb_mask. The function is the widest the processor runs (AVX-512 where
// present), every version giving the same pixels.
#pragma once

#include <cstdint>

namespace zemlo99 {

using BlockRowDecoder = void (*)(const uint8_t* top, const uint8_t* bottom, const uint32_t* rows,
                                 int32_t half, uint32_t* out_top, uint32_t* out_bottom,
                                 uint8_t luma_mask, uint32_t rgb_mask);

// The plain version, one block at a time.
void DecodeBlockRowPlain(const uint8_t* top, const uint8_t* bottom, const uint32_t* rows,
                         int32_t half, uint32_t* out_top, uint32_t* out_bottom, uint8_t luma_mask,
                         uint32_t rgb_mask);

// The version this processor runs.
extern const BlockRowDecoder DecodeBlockRow;

// One block row with its stored chroma values as they are packed (two in
// three bytes) in place of rows; half must be even.
using PackedBlockRowDecoder = void (*)(const uint8_t* top, const uint8_t* bottom,
                                       const uint8_t* packed, int32_t half, uint32_t* out_top,
                                       uint32_t* out_bottom, uint8_t luma_mask, uint32_t rgb_mask);
extern const PackedBlockRowDecoder DecodePackedBlockRow;

// Whole frames whose stored chroma is used as it stands: block_rows block rows
// of half blocks each (half even), from the luma plane and the packed chroma
// section (two values in three bytes) to 2 x half pixels a row.
using PackedRowsDecoder = void (*)(const uint8_t* luma, const uint8_t* packed, int32_t half,
                                   int32_t block_rows, uint32_t* pixels, uint8_t luma_mask,
                                   uint32_t rgb_mask);
extern const PackedRowsDecoder DecodePackedRows;

}  // namespace zemlo99
