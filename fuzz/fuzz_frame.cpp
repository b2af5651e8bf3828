// fuzz_frame - any bytes as a frame record: ReadFrom, then both decoders into
// buffers of exactly the frame's size, with the drawing options taken from
// the input's last four bytes (past the record, where ReadFrom never looks).
#include <vector>

#include "frame.h"
#include "fuzz_support.h"

using namespace zemlo99;

namespace {

constexpr int64_t kMaxPixels = 1 << 22;  // larger frames only cost time

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint32_t options = size >= 4 ? Le32At(data + size - 4) : 0;
  CYCrCbFrame frame;
  RecordStatus status = RecordStatus::kRead;
  const int32_t used = frame.ReadFrom(data, size, &status);
  if ((used > 0) != (status == RecordStatus::kRead) || size_t(used) > size) std::abort();
  if (used == 0) {
    if (frame.HasPicture()) std::abort();
    return 0;
  }
  const int64_t pixels = int64_t(frame.Width()) * frame.Height();
  if (frame.Width() <= 0 || frame.Height() <= 0 || pixels > kMaxPixels) return 0;

  std::vector<uint32_t> full(size_t(pixels), 0xAA000000u);
  frame.Decode(full.data(), options);
  for (uint32_t p : full)
    if (p >> 24) std::abort();  // every pixel written, top byte 0
  std::vector<uint32_t> doubled(size_t(4 * pixels));
  frame.DecodeDoubled(doubled.data(), options);
  frame.DecodeDoubled(doubled.data(), options ^ ANIM_NO_SMOOTH);

  // A second record read over the first replaces it.
  if (frame.ReadFrom(data, size) != used) std::abort();
  return 0;
}
