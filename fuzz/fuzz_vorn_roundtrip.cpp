// fuzz_vorn_roundtrip - VornEncode then VornDecode must give the input back.
// Input: a mode byte, then the content. Mode bit 0 expands the content as
// (value, count) pairs into runs of up to about 1000 bytes, 64 KiB in all. When the low four
// mode bits are all set the counts are squared, up to 1 MiB in all, so that
// one dictionary generation builds strings far longer than 1024 bytes: such a
// string needs a run of about half a megabyte, and encoding that under the
// sanitizers takes a tenth of a second, so only one input in sixteen pays it
// and the rest run at the harness's full speed.
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "vorn.h"

using namespace zemlo99;

namespace {

constexpr size_t kMaxLongRuns = size_t{1} << 20;
constexpr size_t kMaxShortRuns = size_t{64} << 10;

std::vector<uint8_t> ExpandRuns(const uint8_t* data, size_t size, bool long_runs) {
  const size_t most = long_runs ? kMaxLongRuns : kMaxShortRuns;
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < size && out.size() < most; i += 2) {
    const size_t n = data[i + 1];
    const size_t count = long_runs ? n * n * 16 + 1 : n * 4 + 1;
    out.insert(out.end(), std::min(count, most - out.size()), data[i]);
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
  if (mode & 1) content = ExpandRuns(in.Rest(), in.RestSize(), (mode & 0x0F) == 0x0F);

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
