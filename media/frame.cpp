// frame.cpp - reading a frame record and the full-size decoder.
#include "frame.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "byte_order.h"
#include "frame_chroma.h"
#include "frame_rows.h"
#include "yuv_lut.h"

using namespace zemlo99;

namespace {

int32_t GetSigned32(const uint8_t* p) { return static_cast<int32_t>(GetLe32(p)); }

constexpr size_t kOffsetVersion = 20, kOffsetFlags = 24, kOffsetWidth = 28, kOffsetHeight = 32,
                 kOffsetBlockSize = 36, kOffsetLumaBits = 40, kOffsetCrBits = 44,
                 kOffsetCbBits = 48, kOffsetRecordSize = 52;
constexpr uint8_t kRunFlag = 0x80;
constexpr uint8_t kRunCountMask = 0x7F;

int32_t Fail(RecordStatus* status, RecordStatus why) {
  if (status) *status = why;
  return 0;
}

// Fills the whole plane from the run-length code in [in, in + length). False
// when the code ends before the plane is full or a packet would pass its end;
// bytes after the packet that fills the plane are not looked at.
bool DecodeLumaRuns(const uint8_t* in, size_t length, uint8_t* plane, size_t plane_size) {
  size_t at = 0, out = 0;
  while (out < plane_size) {
    if (at >= length) return false;
    const uint8_t control = in[at++];
    const size_t count = control & kRunCountMask;
    if (count > plane_size - out) return false;
    if (control & kRunFlag) {
      if (at >= length) return false;
      std::memset(plane + out, in[at++], count);
    } else {
      if (count > length - at) return false;
      std::memcpy(plane + out, in + at, count);
      at += count;
    }
    out += count;
  }
  return true;
}

}  // namespace

namespace zemlo99 {

int64_t ChromaSectionSize(int64_t width, int64_t height) {
  return (height / kFrameBlockSize) * (width / kFrameBlockSize) * 3 / 2;
}

}  // namespace zemlo99

CYCrCbFrame::CYCrCbFrame() { BuildYuvLut(); }

void CYCrCbFrame::Release() {
  luma_.reset();
  chroma_.reset();
}

int32_t CYCrCbFrame::ReadFrom(const uint8_t* record, size_t available, RecordStatus* status) {
  if (!record || available < kFrameHeaderSize) return Fail(status, RecordStatus::kDamaged);
  if (std::memcmp(record, kFrameMagic, sizeof kFrameMagic) != 0)
    return Fail(status, RecordStatus::kRejected);
  const uint32_t flags = static_cast<uint32_t>(GetSigned32(record + kOffsetFlags));
  if (flags & kFrameFlagInvalid) return Fail(status, RecordStatus::kRejected);
  if (GetSigned32(record + kOffsetVersion) != kFrameVersion)
    return Fail(status, RecordStatus::kRejected);
  const int32_t width = GetSigned32(record + kOffsetWidth);
  const int32_t height = GetSigned32(record + kOffsetHeight);
  const int32_t block_size = GetSigned32(record + kOffsetBlockSize);
  const int32_t luma_bits = GetSigned32(record + kOffsetLumaBits);
  const int32_t cr_bits = GetSigned32(record + kOffsetCrBits);
  const int32_t cb_bits = GetSigned32(record + kOffsetCbBits);
  if (luma_bits != kFrameLumaBits || cr_bits != kFrameChromaBits || cb_bits != cr_bits)
    return Fail(status, RecordStatus::kRejected);

  // From here on a record of the right kind: anything that does not add up is damage.
  // Sizes must be positive and even with an even number of 2x2 blocks, so that
  // every chroma value is whole.
  if (width <= 0 || height <= 0 || width % 2 || height % 2 || block_size != kFrameBlockSize ||
      ((width / 2) * int64_t{height / 2}) % 2)
    return Fail(status, RecordStatus::kDamaged);
  const int64_t plane_size = int64_t{width} * height / 2;
  const int64_t chroma_size = ChromaSectionSize(width, height);
  // A record lies inside the data, and its size must fit the int32 result.
  const int64_t limit = static_cast<int64_t>(
      std::min<size_t>(available, static_cast<size_t>(std::numeric_limits<int32_t>::max())));
  const uint8_t* luma_code = record + kFrameHeaderSize;
  int64_t record_size;
  if (flags & kFrameFlagRle) {
    record_size = GetSigned32(record + kOffsetRecordSize);
    if (record_size < int64_t{kFrameHeaderSize} + chroma_size || record_size > limit)
      return Fail(status, RecordStatus::kDamaged);
    // Each two bytes of code make at most 127 bytes of plane: a larger plane cannot be filled.
    const int64_t code_size = record_size - int64_t{kFrameHeaderSize} - chroma_size;
    if (plane_size > code_size / 2 * kRunCountMask) return Fail(status, RecordStatus::kDamaged);
  } else {
    record_size = int64_t{kFrameHeaderSize} + plane_size + chroma_size;
    if (record_size > limit) return Fail(status, RecordStatus::kDamaged);
  }

  auto luma = std::make_unique<uint8_t[]>(static_cast<size_t>(plane_size));
  auto chroma = std::make_unique<uint8_t[]>(static_cast<size_t>(chroma_size));
  const uint8_t* chroma_section = record + record_size - chroma_size;
  if (flags & kFrameFlagRle) {
    if (!DecodeLumaRuns(luma_code, static_cast<size_t>(chroma_section - luma_code), luma.get(),
                        static_cast<size_t>(plane_size)))
      return Fail(status, RecordStatus::kDamaged);
  } else {
    std::memcpy(luma.get(), luma_code, static_cast<size_t>(plane_size));
  }
  std::memcpy(chroma.get(), chroma_section, static_cast<size_t>(chroma_size));

  luma_ = std::move(luma);
  chroma_ = std::move(chroma);
  width_ = width;
  height_ = height;
  block_size_ = block_size;
  luma_bits_ = luma_bits;
  cr_bits_ = cr_bits;
  cb_bits_ = cb_bits;
  if (status) *status = RecordStatus::kRead;
  return static_cast<int32_t>(record_size);
}

void CYCrCbFrame::Decode(uint32_t* pixels, uint32_t options) const {
  if (!luma_ || !chroma_ || block_size_ != kFrameBlockSize) return;
  const uint32_t rgb_mask = (options & ANIM_INVERT_RGB) ? 0xFFFFFF : 0;
  const uint8_t luma_mask = (options & ANIM_INVERT_LUMA) ? 0xFF : 0;
  const int32_t half = width_ / 2;
  // Stored chroma as it stands (the usual case) goes to the kernel packed, the
  // whole frame at once; packed rows need an even number of blocks. Otherwise
  // each block row's chroma is chosen first, as table row starts.
  if (!(options & (ANIM_GREY | ANIM_TINT | ANIM_SWAP_CHROMA)) && half % 2 == 0) {
    DecodePackedRows(luma_.get(), chroma_.get(), half, height_ / 2, pixels, luma_mask, rgb_mask);
    return;
  }
  std::vector<uint32_t> table_rows(static_cast<size_t>(half));
  ChromaReader stored(chroma_.get());
  for (int32_t r = 0; r < height_ / 2; ++r) {
    const uint8_t* top = luma_.get() + int64_t{2 * r} * half;
    uint32_t* out_top = pixels + int64_t{2 * r} * width_;
    for (uint32_t& row : table_rows) row = ChooseChroma(stored, options, ANIM_TINT) * 16;
    DecodeBlockRow(top, top + half, table_rows.data(), half, out_top, out_top + width_, luma_mask,
                   rgb_mask);
  }
}
