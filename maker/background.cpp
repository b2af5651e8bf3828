// background.cpp - bg.tga: the scene the intro draws on. The logo fills the band above
// the scroller window, a dark glass panel sits behind the scroller so the info text
// reads well, and a framed black box waits for the animations; the plate beside it
// repeats the invitation's facts.
#include <string_view>

#include "font.h"
#include "invitation.h"
#include "logo.h"
#include "pictures.h"
#include "scene_style.h"
#include "scenery.h"

using namespace zemlo99;

namespace {

constexpr int32_t kHorizon = 306;
constexpr int32_t kLogoSize = 84;
constexpr int32_t kLogoTop = 16;
constexpr Area kFactsPlate{20, kAnimationBoxArea.top, 397, kAnimationBoxArea.bottom};

void CentredText(Picture& c, const Font& font, std::string_view text, int32_t centre_x, int32_t top,
                 uint32_t colour) {
  Mask m = font.Render(text);
  PaintMask(c, m, centre_x - m.width / 2, top, [colour](int32_t, int32_t) { return colour; });
}

void DrawFacts(Picture& c, const Font& bold, const Font& sans, const Font& small) {
  const Area& r = kFactsPlate;
  DrawPlate(c, r.left, r.top, r.right, r.bottom, kPanelColour, 200);
  const int32_t cx = (r.left + r.right) / 2;
  CentredText(c, small, "DEMO PARTY INVITATION", cx, r.top + 10, Rgb(150, 220, 255));
  CentredText(c, bold, kPartyDates, cx, r.top + 32, Rgb(255, 196, 90));
  CentredText(c, sans, kPartyPlace, cx, r.top + 64, Rgb(236, 236, 248));
  CentredText(c, small, "demo \u00b7 64k \u00b7 4k \u00b7 music \u00b7 graphics \u00b7 wild", cx,
              r.top + 94, Rgb(255, 130, 200));
}

}  // namespace

Picture MakeBackground(const ShowFonts& fonts) {
  Font logo, bold, sans, small;
  if (!logo.Open(fonts.bold.bytes, kLogoSize) || !bold.Open(fonts.bold.bytes, 22) ||
      !sans.Open(fonts.regular.bytes, 17) || !small.Open(fonts.regular.bytes, 13))
    return {};
  Picture c(kScreenWidth, kScreenHeight);
  DrawScenery(c, kHorizon, false);  // a sun would show through the panel
  DrawLogo(c, logo, kScreenWidth / 2, kLogoTop);
  DrawShowWindows(c);
  DrawFacts(c, bold, sans, small);
  return c;
}
