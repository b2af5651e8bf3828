// logo.cpp - the logo: glow, outline and a chrome fill, drawn from one text mask.
#include "logo.h"

#include "invitation.h"
#include "mask.h"
#include "scene_style.h"

using namespace zemlo99;

namespace {

constexpr float kSlant = 0.22f;
constexpr int32_t kOutline = 3;
constexpr int32_t kGlowGrow = 4;
constexpr int32_t kGlowBlur = 5;

// The classic chrome: pale sky at the top, a hard horizon in the middle, warm ground below.
uint32_t Chrome(int32_t y, int32_t height) {
  float t = static_cast<float>(y) / static_cast<float>(height > 1 ? height - 1 : 1);
  if (t < 0.52f) return Lerp(Rgb(255, 255, 255), Rgb(96, 200, 255), t / 0.52f);
  if (t < 0.56f) return Rgb(30, 20, 80);
  return Lerp(Rgb(255, 120, 60), Rgb(255, 236, 140), (t - 0.56f) / 0.44f);
}

}  // namespace

void DrawLogo(Picture& c, const Font& bold, int32_t centre_x, int32_t top) {
  Mask letters = Shear(Trim(bold.Render(kPartyName)), kSlant);
  Mask outline = Dilate(letters, kOutline);
  Mask glow = Blur(Dilate(letters, kGlowGrow), kGlowBlur);
  const int32_t left = centre_x - letters.width / 2;
  const int32_t glow_pad = kGlowGrow + 2 * kGlowBlur;
  PaintMask(c, glow, left - glow_pad, top - glow_pad,
            [](int32_t, int32_t) { return Rgb(255, 40, 170); });
  PaintMask(c, outline, left - kOutline, top - kOutline,
            [](int32_t, int32_t) { return Rgb(16, 8, 40); });
  const int32_t h = letters.height;
  PaintMask(c, letters, left, top, [h](int32_t, int32_t y) { return Chrome(y, h); });
}
