// anim_fixtures.h - frame records and animation files built byte by byte.
//
//   fixtures::Record r = fixtures::SolidRecord(96, 72, 3, 0x820);  // luma nibble 3, grey chroma
//   r.flags = 1;  r.luma = {...};                                  // or any field by hand
//   Bytes anim = fixtures::AnimFile(96, 72, 2, {r.Bytes(), fixtures::SolidFrame(96, 72, 5, 32,
//   32)});
//
// A frame record is a 56-byte header ("Vorn YCrCb Format" in a 20-byte field,
// then nine little-endian 32-bit fields: version, flags, width, height, block
// size, luma bits, Cr bits, Cb bits, record size), the luma section and the
// chroma section. An animation file is a 44-byte header ("Vorn Anim-format" in
// a 20-byte field, then version 1, version 2, a reserved 0, width, height,
// frame count) followed by its frame records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "test_files.h"

namespace fixtures {

// Packs 12-bit chroma values two to three bytes, most significant nibble first.
::Bytes PackChroma(const std::vector<uint32_t>& values);

// One frame record, field by field; Bytes() lays it out.
struct Record {
  int32_t width = 4, height = 2;
  uint32_t flags = 0;
  int32_t version = 1, block_size = 2, luma_bits = 4, cr_bits = 6, cb_bits = 6;
  std::vector<uint8_t> luma;    // the luma section as stored (plane or run-length code)
  std::vector<uint8_t> chroma;  // the chroma section as stored
  int64_t record_size = -1;     // -1: the sum of the parts
  std::string magic = "Vorn YCrCb Format";

  std::vector<uint8_t> Bytes() const;
};

// A frame of one luma nibble everywhere and one 12-bit chroma value in every block.
Record SolidRecord(int32_t width, int32_t height, uint8_t nibble, uint32_t chroma);
// The same as stored bytes, with the chroma given as 6-bit Cr and Cb samples.
::Bytes SolidFrame(int32_t width, int32_t height, int luma, int cr, int cb);

// An animation file: the header claiming `count` frames, then the records as given.
::Bytes AnimFile(int32_t width, int32_t height, int32_t count, const std::vector<::Bytes>& records,
                 int32_t version2 = 1);

}  // namespace fixtures
