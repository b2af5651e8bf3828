// fuzz_vorn_roundtrip - VornEncode then VornDecode must give the input back.
// Input: a mode byte, then the content. Mode bit 0 expands the content as
// (value, count) pairs into long runs, up to 1 MiB, so that one
// dictionary generation builds strings far longer than 1024 bytes.
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "vorn.h"

namespace {

constexpr size_t kMaxExpanded = 1u << 20;

std::vector<uint8_t> ExpandRuns(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < size && out.size() < kMaxExpanded; i += 2) {
    const size_t count = size_t(data[i + 1]) * data[i + 1] * 16 + 1;
    out.insert(out.end(), std::min(count, kMaxExpanded - out.size()), data[i]);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  DiscardLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ByteSource in(data, size);
  const uint8_t mode = in.Byte();
  std::vector<uint8_t> content(in.Rest(), in.Rest() + in.RestSize());
  if (mode & 1) content = ExpandRuns(in.Rest(), in.RestSize());

  size_t stream_length = 0;
  const OwnedBuffer stream = VornEncode(content.data(), uint32_t(content.size()), stream_length);
  if (!stream || stream_length < kVornHeaderSize + 1) std::abort();
  uint32_t length = 0;
  const OwnedBuffer back = VornDecode(stream.get(), stream_length, length);
  if (!back || length != content.size()) std::abort();
  if (!content.empty() && std::memcmp(back.get(), content.data(), content.size()) != 0)
    std::abort();
  return 0;
}
