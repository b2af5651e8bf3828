// surface.cpp - surface memory and the (scaling) copy between areas.
#include "surface.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "console.h"
#include "error.h"

namespace zemlo99 {

// A negative size gives an empty surface. The pixel count reads width_ and height_, so they must
// stay declared before pixels_ in the class.
Surface::Surface(int32_t width, int32_t height, const Format& format)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      format_(format),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {}

void Surface::Copy(Surface& target, const Area& source, const Area& destination) const {
  CopyPixels(pixels_.data(), width_, height_, source, target.Lock(), target.Width(),
             target.Height(), destination);
}

void Surface::Copy(Console& target, const Area& source, const Area& destination) const {
  CopyPixels(pixels_.data(), width_, height_, source, target.Pixels(), target.Width(),
             target.Height(), destination);
}

// Clips the destination to the target first, then tests the source row by row and column by
// column. A target pixel whose source lies outside the surface keeps its old value.
void CopyPixels(const uint32_t* src, int32_t src_width, int32_t src_height, const Area& source,
                uint32_t* dst, int32_t dst_width, int32_t dst_height, const Area& destination) {
  const int64_t sw = source.Width(), sh = source.Height();
  const int64_t dw = destination.Width(), dh = destination.Height();
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0 || !src || !dst) return;

  // Destination rows and columns that fall inside the target.
  const int64_t x0 = std::max<int64_t>(0, -int64_t{destination.left});
  // The range counts from the area's own left edge: 100 columns placed at 600 in a target 640 wide
  // give 0 to 40, and placed at -10 they give 10 to 100.
  const int64_t x1 = std::min<int64_t>(dw, int64_t{dst_width} - destination.left);
  const int64_t y0 = std::max<int64_t>(0, -int64_t{destination.top});
  const int64_t y1 = std::min<int64_t>(dh, int64_t{dst_height} - destination.top);
  if (x0 >= x1 || y0 >= y1) return;

  const bool same_size = sw == dw && sh == dh;
  if (same_size) {
    for (int64_t i = y0; i < y1; ++i) {
      const int64_t sy = source.top + i;
      if (sy < 0 || sy >= src_height) continue;
      uint32_t* out = dst + (destination.top + i) * int64_t{dst_width} + destination.left;
      const uint32_t* in = src + sy * int64_t{src_width};
      // The whole span lies inside the source row, so it is copied in one go; otherwise each
      // column is tested.
      if (source.left + x0 >= 0 && source.left + x1 <= src_width) {
        std::memcpy(out + x0, in + source.left + x0, static_cast<size_t>(x1 - x0) * 4);
        continue;
      }
      for (int64_t j = x0; j < x1; ++j) {
        const int64_t sx = source.left + j;
        if (sx >= 0 && sx < src_width) out[j] = in[sx];
      }
    }
    return;
  }

  // Scaled: the source column of every destination column, computed once;
  // -1 marks columns whose source lies outside the surface.
  std::vector<int64_t> columns(static_cast<size_t>(x1 - x0));
  bool all_columns = true;
  for (int64_t j = x0; j < x1; ++j) {
    // Since j counts from the unclipped edge, clipping doesn't shift the scaling. Two source
    // columns stretched over five give 0, 0, 0, 1, 1.
    const int64_t sx = source.left + j * sw / dw;
    const bool inside = sx >= 0 && sx < src_width;
    columns[static_cast<size_t>(j - x0)] = inside ? sx : -1;
    all_columns = all_columns && inside;
  }
  // Rows outside the source are skipped before the comparison below, so -1 never matches and
  // last_out is set whenever it is read.
  int64_t last_sy = -1;
  const uint32_t* last_out = nullptr;
  for (int64_t i = y0; i < y1; ++i) {
    const int64_t sy = source.top + i * sh / dh;
    if (sy < 0 || sy >= src_height) continue;
    uint32_t* out = dst + (destination.top + i) * int64_t{dst_width} + destination.left;
    // Needs all_columns: with gaps, the earlier row holds old target pixels there, and copying it
    // would carry them into this row.
    if (all_columns && sy == last_sy) {  // a repeated source row: copy the row just made
      std::memcpy(out + x0, last_out + x0, static_cast<size_t>(x1 - x0) * 4);
      continue;
    }
    const uint32_t* in = src + sy * int64_t{src_width};
    if (all_columns && sw == dw) {  // only the rows are scaled: each row is a plain copy
      std::memcpy(out + x0, in + source.left + x0, static_cast<size_t>(x1 - x0) * 4);
      last_sy = sy;
      last_out = out;
      continue;
    }
    for (int64_t j = x0; j < x1; ++j) {
      const int64_t sx = columns[static_cast<size_t>(j - x0)];
      if (sx >= 0) out[j] = in[sx];
    }
    last_sy = sy;
    last_out = out;
  }
}

}  // namespace zemlo99
