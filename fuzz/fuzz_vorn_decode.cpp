// fuzz_vorn_decode - any bytes as a VORN stream. A decoded stream must give
// exactly the length its header states, and decoding is repeatable.
#include <cstring>

#include "fuzz_support.h"
#include "vorn.h"

using namespace zemlo99;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint32_t length = 0xDEADBEEF;
  const OwnedBuffer out = VornDecode(data, size, length);
  const bool magic = size >= kVornHeaderSize && std::memcmp(data, kVornMagic, 4) == 0;
  if (!magic && (out || length != 0xDEADBEEF)) std::abort();
  if (magic && length != Le32At(data + 4)) std::abort();
  if (!out) return 0;

  uint32_t again_length = 0;
  const OwnedBuffer again = VornDecode(data, size, again_length);
  if (!again || again_length != length || std::memcmp(again.get(), out.get(), length) != 0)
    std::abort();
  return 0;
}
