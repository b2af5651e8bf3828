// canvas.cpp - drawing operations on a Picture.
#include "canvas.h"

#include <algorithm>
#include <cmath>

// The two weights add up to 255, so alpha 0 returns a's channels and 255 returns b's exactly.
// Adding 127 before the division rounds: 10 towards 20 by 200 is (550 + 4000 + 127) / 255 = 18.
uint32_t Mix(uint32_t a, uint32_t b, int alpha) {
  alpha = std::clamp(alpha, 0, 255);
  auto channel = [alpha](int x, int y) { return (x * (255 - alpha) + y * alpha + 127) / 255; };
  return Rgb(channel(Red(a), Red(b)), channel(Green(a), Green(b)), channel(Blue(a), Blue(b)));
}

// Goes through Mix, so t is quantised to 255 steps, and values outside the range stop at the end
// colours.
uint32_t Lerp(uint32_t a, uint32_t b, float t) {
  return Mix(a, b, static_cast<int>(std::lround(std::clamp(t, 0.0f, 1.0f) * 255.0f)));
}

// Rgb does the clamping: 200 scaled by 1.3 is 260 and is stored as 255.
uint32_t Scale(uint32_t c, float factor) {
  auto s = [factor](int v) { return static_cast<int>(std::lround(v * factor)); };
  return Rgb(s(Red(c)), s(Green(c)), s(Blue(c)));
}

namespace {

struct Span {
  int32_t left, top, right, bottom;
};

// Right and bottom stay exclusive. A rectangle wholly outside gives left >= right or top >=
// bottom, so the callers' loops do not run.
Span Clip(const Picture& c, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return {std::max(left, 0), std::max(top, 0), std::min(right, c.width),
          std::min(bottom, c.height)};
}

}  // namespace

void FillRect(Picture& c, int32_t left, int32_t top, int32_t right, int32_t bottom,
              uint32_t colour) {
  Span s = Clip(c, left, top, right, bottom);
  for (int32_t y = s.top; y < s.bottom; ++y)
    for (int32_t x = s.left; x < s.right; ++x) c.At(x, y) = colour;
}

void BlendRect(Picture& c, int32_t left, int32_t top, int32_t right, int32_t bottom,
               uint32_t colour, int alpha) {
  // Each pixel is mixed with its present value, so overlapping calls build up.
  Span s = Clip(c, left, top, right, bottom);
  for (int32_t y = s.top; y < s.bottom; ++y)
    for (int32_t x = s.left; x < s.right; ++x) c.At(x, y) = Mix(c.At(x, y), colour, alpha);
}

void VerticalGradient(Picture& c, int32_t left, int32_t top, int32_t right, int32_t bottom,
                      uint32_t top_colour, uint32_t bottom_colour) {
  // One less than the row count, so the last row gets exactly bottom_colour; the minimum of one
  // avoids dividing by zero. Ten rows give 9. The position is measured from the unclipped top, so
  // clipping does not shift the ramp.
  const float rows = static_cast<float>(std::max(bottom - top - 1, 1));
  Span s = Clip(c, left, top, right, bottom);
  for (int32_t y = s.top; y < s.bottom; ++y) {
    uint32_t colour = Lerp(top_colour, bottom_colour, static_cast<float>(y - top) / rows);
    for (int32_t x = s.left; x < s.right; ++x) c.At(x, y) = colour;
  }
}

// The corners are painted twice, which does not show because FillRect overwrites instead of
// blending.
void Outline(Picture& c, int32_t left, int32_t top, int32_t right, int32_t bottom,
             uint32_t colour) {
  FillRect(c, left, top, right, top + 1, colour);
  FillRect(c, left, bottom - 1, right, bottom, colour);
  FillRect(c, left, top, left + 1, bottom, colour);
  FillRect(c, right - 1, top, right, bottom, colour);
}

namespace {

// Bounds are checked for each pixel here, so Line and Disc may pass coordinates off the picture.
void Plot(Picture& c, int32_t x, int32_t y, uint32_t colour, float coverage) {
  if (c.Inside(x, y) && coverage > 0.0f)
    c.At(x, y) = Mix(c.At(x, y), colour, static_cast<int>(coverage * 255.0f));
}

}  // namespace

// Samples the line densely and splats each sample bilinearly: simple and smooth
// enough for the thin decorations of the pictures.
void Line(Picture& c, float x0, float y0, float x1, float y1, uint32_t colour, int alpha) {
  const float length = std::hypot(x1 - x0, y1 - y0);
  // About two samples per pixel of length. The minimum of one keeps the division by steps valid
  // for a line of zero length.
  const int steps = std::max(1, static_cast<int>(std::ceil(length * 2.0f)));
  // Neighbouring samples hit the same pixels and accumulate, so each one carries only part of the
  // requested alpha.
  const float weight = static_cast<float>(alpha) / 255.0f * 0.6f;
  for (int i = 0; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
    // floor rather than a plain cast keeps the fractions in range left of zero: -0.3 gives cell -1
    // and fraction 0.7.
    int32_t ix = static_cast<int32_t>(std::floor(x)), iy = static_cast<int32_t>(std::floor(y));
    float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    Plot(c, ix, iy, colour, weight * (1 - fx) * (1 - fy));
    Plot(c, ix + 1, iy, colour, weight * fx * (1 - fy));
    Plot(c, ix, iy + 1, colour, weight * (1 - fx) * fy);
    Plot(c, ix + 1, iy + 1, colour, weight * fx * fy);
  }
}

void Disc(Picture& c, float cx, float cy, float radius, uint32_t colour, int alpha) {
  const int32_t x0 = static_cast<int32_t>(std::floor(cx - radius - 1)),
                x1 = static_cast<int32_t>(std::ceil(cx + radius + 1));
  const int32_t y0 = static_cast<int32_t>(std::floor(cy - radius - 1)),
                y1 = static_cast<int32_t>(std::ceil(cy + radius + 1));
  for (int32_t y = y0; y <= y1; ++y)
    for (int32_t x = x0; x <= x1; ++x) {
      float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
      // Coverage falls from one to zero across a one-pixel band on the edge: for radius 5,
      // distances 4.5, 5 and 5.5 give 1, 0.5 and 0.
      float coverage = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
      Plot(c, x, y, colour, coverage * static_cast<float>(alpha) / 255.0f);
    }
}
