// scenery.cpp - sky, sun, grid and glass plates.
#include "scenery.h"

#include <algorithm>
#include <cmath>

#include "prng.h"
#include "scene_style.h"

using namespace zemlo99;

namespace {

constexpr uint32_t kStarSeed = 0x5EED0099;
constexpr int kStarCount = 260;
constexpr float kSunRadius = 118.0f;
constexpr int kGridColumns = 24;
constexpr int kGridRows = 14;

// Two gradients share the colour at mid, so no seam shows. With the horizon at 306 they meet at
// row 204.
void DrawSky(Picture& c, int32_t horizon) {
  const int32_t mid = horizon * 2 / 3;
  VerticalGradient(c, 0, 0, c.width, mid, Rgb(6, 3, 22), Rgb(40, 12, 78));
  VerticalGradient(c, 0, mid, c.width, horizon, Rgb(40, 12, 78), Rgb(150, 34, 110));
  Prng rng(kStarSeed);
  // Each star takes five numbers from the generator; adding or removing a draw moves all the stars
  // after it.
  for (int i = 0; i < kStarCount; ++i) {
    float x = rng.Unit() * static_cast<float>(c.width),
          y = rng.Unit() * static_cast<float>(horizon - 20);
    // The product of two random numbers leans towards 0, so most stars are small; the radius stays
    // between 0.35 and 1.45.
    float size = 0.35f + rng.Unit() * rng.Unit() * 1.1f;
    // The random part shrinks with height above the horizon. With the horizon at 306, a star at
    // row 0 reaches at most 90 + 164 = 254, one at row 285 at most 90 + 164 * 21 / 306 = 101.
    int brightness =
        90 + static_cast<int>(rng.Unit() * 165.0f) * (horizon - static_cast<int>(y)) / horizon;
    Disc(c, x, y, size, Rgb(200, 220, 255), brightness);
  }
}

// A sun cut by horizontal gaps that widen towards the horizon.
void DrawSun(Picture& c, int32_t horizon) {
  // The centre lies 8 rows above the horizon and the loop stops at the horizon, so little more
  // than the upper half shows. For 306 the rows run from 180 to 305.
  const float cx = static_cast<float>(c.width) / 2.0f, cy = static_cast<float>(horizon) - 8.0f;
  for (int32_t y = static_cast<int32_t>(cy - kSunRadius); y < horizon; ++y) {
    float fy = (static_cast<float>(y) + 0.5f - cy) / kSunRadius;  // -1 at the top
    float depth = fy + 1.0f;  // 0 at the top, 1 at the centre line
    if (depth > 0.5f) {
      // Gaps repeat every 12 rows, counted up from the horizon. Just past depth 0.5 the limit is a
      // little over 1, so 2 rows of 12 are left out; at depth 1 it is 7, so 7 are.
      float band = std::fmod(static_cast<float>(horizon - y), 12.0f);
      if (band < 1.0f + 6.0f * (depth - 0.5f) / 0.5f) continue;
    }
    uint32_t colour = Lerp(Rgb(255, 236, 110), Rgb(255, 40, 130), std::clamp(depth, 0.0f, 1.0f));
    // Half the width of the circle at this row; the max keeps the square root from a negative
    // argument.
    float half = kSunRadius * std::sqrt(std::max(0.0f, 1.0f - fy * fy));
    for (int32_t x = static_cast<int32_t>(cx - half - 1); x <= static_cast<int32_t>(cx + half + 1);
         ++x) {
      // Softens the edge over one pixel: a pixel whose centre lies right on the edge gets 0.5, an
      // opacity of 127.
      float coverage =
          std::clamp(half - std::fabs(static_cast<float>(x) + 0.5f - cx) + 0.5f, 0.0f, 1.0f);
      if (c.Inside(x, y)) c.At(x, y) = Mix(c.At(x, y), colour, static_cast<int>(coverage * 255.0f));
    }
  }
}

// Floor lines: rows crowd towards the horizon, columns meet at the vanishing point.
void DrawGrid(Picture& c, int32_t horizon) {
  VerticalGradient(c, 0, horizon, c.width, c.height, Rgb(38, 6, 60), Rgb(8, 2, 20));
  const float vx = static_cast<float>(c.width) / 2.0f, vy = static_cast<float>(horizon);
  const float depth = static_cast<float>(c.height - horizon);
  for (int i = 1; i <= kGridRows; ++i) {
    float t = static_cast<float>(i) / kGridRows;
    float y = vy + depth * t * t;
    Line(c, 0, y, static_cast<float>(c.width), y, Rgb(255, 60, 200),
         120 + static_cast<int>(135 * t));
  }
  for (int i = -kGridColumns; i <= kGridColumns; ++i) {
    // Columns start 6 pixels apart at the horizon and end 90 apart at the bottom edge. The
    // outermost end 2160 pixels from the middle, far outside a 640-pixel picture, so the slanting
    // lines also fill the lower corners.
    float x = vx + static_cast<float>(i) * 90.0f;
    Line(c, vx + static_cast<float>(i) * 6.0f, vy, x, static_cast<float>(c.height),
         Rgb(90, 200, 255), 170);
  }
  // Drawn last, so it covers the upper ends of the columns.
  FillRect(c, 0, horizon - 1, c.width, horizon + 1, Rgb(255, 170, 230));
}

}  // namespace

void DrawScenery(Picture& c, int32_t horizon, bool sun) {
  DrawSky(c, horizon);
  if (sun) DrawSun(c, horizon);
  DrawGrid(c, horizon);
}

void DrawPlate(Picture& c, int32_t left, int32_t top, int32_t right, int32_t bottom,
               uint32_t colour, int opacity) {
  BlendRect(c, left, top, right, bottom, colour, opacity);
  // a soft glow outside, a bright line, then a dark line right at the plate's edge
  for (int g = 6; g >= 3; --g) {
    // Rings from the outside in: 30, 55, 80 and 105. The frame reaches 6 pixels beyond the plate
    // on each side.
    const int alpha = 30 + (6 - g) * 25;
    BlendRect(c, left - g, top - g, right + g, top - g + 1, kFrameLight, alpha);
    BlendRect(c, left - g, bottom + g - 1, right + g, bottom + g, kFrameLight, alpha);
    // The upright sides leave out the rows the top and bottom strips have covered; otherwise the
    // corners would be blended twice and stand out.
    BlendRect(c, left - g, top - g + 1, left - g + 1, bottom + g - 1, kFrameLight, alpha);
    BlendRect(c, right + g - 1, top - g + 1, right + g, bottom + g - 1, kFrameLight, alpha);
  }
  Outline(c, left - 2, top - 2, right + 2, bottom + 2, kFrameLight);
  Outline(c, left - 1, top - 1, right + 1, bottom + 1, kFrameDark);
}

void DrawShowWindows(Picture& c) {
  DrawPlate(c, kScrollerArea.left, kScrollerArea.top, kScrollerArea.right, kScrollerArea.bottom,
            kPanelColour, kPanelOpacity);
  DrawPlate(c, kAnimationBoxArea.left, kAnimationBoxArea.top, kAnimationBoxArea.right,
            kAnimationBoxArea.bottom, 0, 255);
}
