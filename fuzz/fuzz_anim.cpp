// fuzz_anim - any bytes as an animation file: LoadFromMemory, then Draw at the
// animation's size and at twice it, with every step (1, 2 and 4) and positions
// around the ends of the sequence. The drawing options come from the input's
// last four bytes.
#include <climits>
#include <memory>

#include "anim.h"
#include "format.h"
#include "fuzz_support.h"
#include "surface.h"

using namespace zemlo99;

namespace {

constexpr int64_t kMaxPixels = 1 << 20;  // per surface; larger ones only cost time

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint32_t options = size >= 4 ? Le32At(data + size - 4) : 0;
  CAnim anim;
  if (!anim.LoadFromMemory(data, size)) {
    if (anim.GetFrameCount() != 0) std::abort();
    return 0;
  }
  const int32_t w = anim.Width(), h = anim.Height(), count = anim.GetFrameCount();
  if (count < 1 || w <= 0 || h <= 0) std::abort();
  if (int64_t(w) * h > kMaxPixels / 4) return 0;

  Surface normal(w, h, Format32());
  Surface twice(2 * w, 2 * h, Format32());
  Surface other(w + 2, h, Format32());
  if (anim.Draw(&other, options, 0, 1)) std::abort();  // neither size: refused

  for (int32_t step : {1, 2, 4}) {
    const int32_t period = count * step;
    for (int32_t position :
         {0, 1, 2, 3, step, period - 1, period, period + 1, -1, -7, INT_MIN, INT_MAX}) {
      if (!anim.Draw(&normal, options, position, step)) std::abort();
      if (!anim.Draw(&twice, options, position, step)) std::abort();
    }
  }
  if (anim.Draw(&normal, options, 0, 3)) std::abort();  // no such step

  // Loading over a loaded animation replaces it, slots and all.
  if (!anim.LoadFromMemory(data, size) || !anim.Draw(&twice, options, 1, 2)) std::abort();
  return 0;
}
