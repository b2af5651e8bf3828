// loading_screen.cpp - loading.tga: shown while the intro loads its media; the
// scenery under a dark veil, the logo in the middle and a word on what is happening.
#include <string_view>

#include "font.h"
#include "invitation.h"
#include "logo.h"
#include "pictures.h"
#include "scene_style.h"
#include "scenery.h"

using namespace zemlo99;

namespace {

constexpr int32_t kHorizon = 300;
constexpr int32_t kLogoSize = 96;
constexpr int kVeil = 150;

// Half of the width left over goes on the left, rounded down: a mask 201 wide on a canvas of 640
// starts at x = 219. A mask wider than the canvas gets a negative left, and PaintMask drops the
// pixels that fall outside. top is the first row of the mask, not the baseline.
void CentredText(Picture& c, const Font& font, std::string_view text, int32_t top,
                 uint32_t colour) {
  Mask m = font.Render(text);
  PaintMask(c, m, (c.width - m.width) / 2, top, [colour](int32_t, int32_t) { return colour; });
}

}  // namespace

Picture MakeLoadingScreen(const ShowFonts& fonts) {
  Font logo, sans, small;
  // The first font that does not open ends the work; the empty picture is what AddPicture turns
  // into an error.
  if (!logo.Open(fonts.bold.bytes, kLogoSize) || !sans.Open(fonts.regular.bytes, 22) ||
      !small.Open(fonts.regular.bytes, 15))
    return {};
  Picture c(kScreenWidth, kScreenHeight);
  DrawScenery(c, kHorizon, true);
  // The veil has to go on before the logo and the texts, or it would dim them too.
  BlendRect(c, 0, 0, c.width, c.height, 0, kVeil);
  DrawLogo(c, logo, kScreenWidth / 2, 70);
  CentredText(c, sans, "invitation intro", 160, Rgb(150, 220, 255));
  CentredText(c, small, kPartyDates, 318, Rgb(255, 196, 90));
  CentredText(c, small, kPartyPlace, 340, Rgb(230, 230, 245));
  CentredText(c, small, "loading, please wait\u2026", 396, Rgb(200, 200, 220));
  DrawPlate(c, 220, 426, 420, 434, Rgb(255, 60, 200), 140);
  return c;
}

Picture MakeLoadingScreenFrom(const Picture& background, const ShowFonts& fonts) {
  Font sans;
  // The positions below are fixed for the screen's size and nothing is scaled here, so any other
  // size is turned down.
  if (background.width != kScreenWidth || background.height != kScreenHeight ||
      !sans.Open(fonts.regular.bytes, 22))
    return {};
  Picture c = background;
  BlendRect(c, 0, 0, c.width, c.height, 0, kVeil);
  CentredText(c, sans, "loading, please wait\u2026", 228, Rgb(220, 220, 235));
  DrawPlate(c, 220, 270, 420, 278, Rgb(255, 60, 200), 140);
  return c;
}
