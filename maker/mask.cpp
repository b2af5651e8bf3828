// mask.cpp - coverage mask operations.
#include "mask.h"

#include <algorithm>
#include <cmath>

// Each output pixel takes the highest coverage found under a round brush centred on it. Taking the
// maximum instead of a sum keeps soft edges and stays within a byte.
Mask Dilate(const Mask& m, int32_t radius) {
  Mask out(m.width + 2 * radius, m.height + 2 * radius);
  for (int32_t y = 0; y < out.height; ++y)
    for (int32_t x = 0; x < out.width; ++x) {
      int best = 0;
      for (int32_t dy = -radius; dy <= radius; ++dy)
        for (int32_t dx = -radius; dx <= radius; ++dx) {
          // Cuts the square of offsets down to a disc: with radius 3, (2, 2) gives 8 and stays,
          // (3, 1) gives 10 and goes.
          if (dx * dx + dy * dy > radius * radius) continue;
          int32_t sx = x - radius + dx, sy = y - radius + dy;
          // The grown border looks past the source mask, and At checks no bounds, so those
          // positions must be skipped; they count as uncovered.
          if (sx >= 0 && sy >= 0 && sx < m.width && sy < m.height)
            best = std::max(best, int{m.At(sx, sy)});
        }
      out.At(x, y) = static_cast<uint8_t>(best);
    }
  return out;
}

namespace {

// One box pass along rows (horizontal) or columns, growing the mask by radius at both ends.
Mask BoxPass(const Mask& m, int32_t radius, bool horizontal) {
  // Only the blurred axis grows; the other keeps its size and its coordinates.
  const int32_t grow_x = horizontal ? radius : 0, grow_y = horizontal ? 0 : radius;
  Mask out(m.width + 2 * grow_x, m.height + 2 * grow_y);
  const int32_t span = 2 * radius + 1;
  for (int32_t y = 0; y < out.height; ++y)
    for (int32_t x = 0; x < out.width; ++x) {
      int sum = 0;
      for (int32_t k = -radius; k <= radius; ++k) {
        int32_t sx = x - grow_x + (horizontal ? k : 0), sy = y - grow_y + (horizontal ? 0 : k);
        if (sx >= 0 && sy >= 0 && sx < m.width && sy < m.height) sum += m.At(sx, sy);
      }
      // The divisor is the full span even at the borders, so the shape fades out there: with
      // radius 1, a lone 255 becomes three pixels of 85.
      out.At(x, y) = static_cast<uint8_t>(sum / span);
    }
  return out;
}

}  // namespace

Mask Blur(const Mask& m, int32_t radius) {
  // Each horizontal and vertical pair adds radius to every side, and the second pair smooths the
  // first one's box shape. Callers must shift the result by 2 x radius, as DrawLogo does with its
  // glow_pad.
  Mask once = BoxPass(BoxPass(m, radius, true), radius, false);
  return BoxPass(BoxPass(once, radius, true), radius, false);
}

Mask Shear(const Mask& m, float factor) {
  // Rounded up so that the part-covered pixel of the top row has room: 10 rows at 0.22 add 3
  // columns.
  const int32_t extra = static_cast<int32_t>(std::ceil(factor * static_cast<float>(m.height)));
  Mask out(m.width + extra, m.height);
  for (int32_t y = 0; y < m.height; ++y) {
    const float shift = factor * static_cast<float>(m.height - 1 - y);
    const int32_t whole = static_cast<int32_t>(std::floor(shift));
    const float frac = shift - static_cast<float>(whole);
    for (int32_t x = 0; x < out.width; ++x) {
      // out(x) = lerp of m(x - whole) and m(x - whole - 1) by the fraction
      auto sample = [&](int32_t sx) {
        return sx >= 0 && sx < m.width ? static_cast<float>(m.At(sx, y)) : 0.0f;
      };
      // The weights add up to 1, so the value stays in a byte. A shift of 1.98 takes 2% from one
      // pixel to the left and 98% from two.
      float v = sample(x - whole) * (1.0f - frac) + sample(x - whole - 1) * frac;
      out.At(x, y) = static_cast<uint8_t>(std::lround(v));
    }
  }
  return out;
}

Mask Trim(const Mask& m) {
  // The bounds start inside out, and right and bottom are exclusive. A blank mask never moves
  // them, which the test below turns into an empty mask.
  int32_t left = m.width, top = m.height, right = 0, bottom = 0;
  for (int32_t y = 0; y < m.height; ++y)
    for (int32_t x = 0; x < m.width; ++x)
      if (m.At(x, y)) {
        left = std::min(left, x), right = std::max(right, x + 1);
        top = std::min(top, y), bottom = std::max(bottom, y + 1);
      }
  if (right <= left) return {};
  Mask out(right - left, bottom - top);
  for (int32_t y = 0; y < out.height; ++y)
    for (int32_t x = 0; x < out.width; ++x) out.At(x, y) = m.At(left + x, top + y);
  return out;
}

void PaintMask(Picture& c, const Mask& m, int32_t left, int32_t top, const MaskColour& colour,
               int opacity) {
  for (int32_t y = 0; y < m.height; ++y)
    for (int32_t x = 0; x < m.width; ++x) {
      // At opacity 255 the coverage passes unchanged; 128 at opacity 128 gives 64.
      int a = m.At(x, y) * opacity / 255;
      if (a == 0 || !c.Inside(left + x, top + y)) continue;
      uint32_t& p = c.At(left + x, top + y);
      // The colour is asked for by position in the mask, so a gradient such as the logo's moves
      // with the letters.
      p = Mix(p, colour(x, y), a);
    }
}
