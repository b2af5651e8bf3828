// frame.h - CYCrCbFrame: one YCrCb picture of an animation, and its decoders.
//
//   CYCrCbFrame frame;
//   zemlo99::RecordStatus status;
//   int32_t used = frame.ReadFrom(record, bytes_left, &status);  // 0: not read
//   std::vector<uint32_t> px(frame.Width() * frame.Height());
//   frame.Decode(px.data(), ANIM_GREY);                 // width x height pixels
//   std::vector<uint32_t> big(4 * px.size());
//   frame.DecodeDoubled(big.data(), 0);                 // 2w x 2h, smoothed
//
// A frame record (little-endian 32-bit fields):
//   0   20  magic "Vorn YCrCb Format" and a zero byte; the rest of the field unread
//   20   4  version, 1
//   24   4  flags: bit 0 luma run-length coded, bit 1 must be clear, others ignored
//   28   4  width, 32 height (even), 36 block size (2)
//   40   4  luma bits (4), 44 Cr bits (6), 48 Cb bits (equal to Cr bits)
//   52   4  record size, header included (read only for run-length records)
//   56   L  luma: width*height/2 bytes of two nibbles (high = left), Y = 16 * nibble;
//           run-length coded: control t >= 0x80 repeats the next byte t & 0x7F times,
//           t < 0x80 copies the next t bytes; L = record size - 56 - K
//   56+L K  chroma: one 12-bit value per 2x2 block in raster order, two values in
//           three bytes, most significant nibble first; Cr in bits 11-6, Cb in 5-0
//
// Results are values: ReadFrom gives the bytes the record occupies, 0 when it
// is not read, and tells why through its status. The decoders write nothing
// for a frame that holds no picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// Drawing options word, passed by CAnim::Draw to the decoders.
enum : uint32_t {
  ANIM_INVERT_RGB = 0x01,   // pixel XOR 0xFFFFFF after the table
  ANIM_INVERT_LUMA = 0x02,  // luma byte XOR 0xFF before use
  ANIM_GREY = 0x04,         // every block's chroma is 0x7DF
  ANIM_NO_SMOOTH = 0x08,    // DecodeDoubled: pixel doubling instead of smoothing
  ANIM_SWAP_CHROMA = 0x10,  // stored Cr and Cb exchanged
  ANIM_TINT = 0x20,         // Decode: chroma is the tint; DecodeDoubled: mixed with it
  ANIM_TINT_FULL = 0x40,    // DecodeDoubled: chroma is the tint
};

namespace zemlo99 {

constexpr int kAnimTintShift = 20;  // the tint, a 12-bit chroma value, in bits 20-31

constexpr size_t kFrameHeaderSize = 56;
constexpr char kFrameMagic[] = "Vorn YCrCb Format";  // compared with its zero byte
constexpr int32_t kFrameVersion = 1;
constexpr uint32_t kFrameFlagRle = 0x1;
constexpr uint32_t kFrameFlagInvalid = 0x2;
constexpr int32_t kFrameBlockSize = 2;
constexpr int32_t kFrameLumaBits = 4;
constexpr int32_t kFrameChromaBits = 6;
constexpr uint32_t kGreyChroma = 0x7DF;

enum class RecordStatus {
  kRead,      // the frame now holds the record's picture
  kRejected,  // not a frame record of this kind (magic, version, flags, bit counts)
  kDamaged,   // a frame record whose sizes or data cannot be right, or that ends early
};

// Bytes of the chroma section for a frame of this size (no checks).
int64_t ChromaSectionSize(int64_t width, int64_t height);

}  // namespace zemlo99

class CYCrCbFrame {
 public:
  CYCrCbFrame();  // builds the colour table on first use

  // record: the record's first byte; available: bytes from there to the end of
  // the data. Returns the bytes the record occupies, or 0 when it is not read;
  // then the frame keeps what it held.
  int32_t ReadFrom(const uint8_t* record, size_t available,
                   zemlo99::RecordStatus* status = nullptr);

  // Width() x Height() pixels, packed rows.
  void Decode(uint32_t* pixels, uint32_t options) const;
  // (2 Width()) x (2 Height()) pixels, packed rows; see frame_doubled.cpp.
  void DecodeDoubled(uint32_t* pixels, uint32_t options) const;

  bool HasPicture() const { return luma_ != nullptr; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  void Release();

 private:
  std::unique_ptr<uint8_t[]> luma_;    // width * height / 2 bytes
  std::unique_ptr<uint8_t[]> chroma_;  // the chroma section, K bytes
  int32_t width_ = 0, height_ = 0, block_size_ = 0;
  int32_t luma_bits_ = 0, cr_bits_ = 0, cb_bits_ = 0;
};
