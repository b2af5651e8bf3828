// The one rule that fits dialog units to a drawn font: the font's base units, widened until
// every label fits its control, by size and by its rectangle mapped corner by corner.
#include "dialog_units.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zemlo99;

namespace {

const DialogControl kControls[] = {
    {ControlKind::AutoCheckBox, 1008, "Widescreen monitor (Jorv-mode)", 13, 50, 119, 10, 0},
    {ControlKind::Auto3StateCheckBox, 1011, "Hardware 3D", 133, 50, 58, 10, 0},
    {ControlKind::Label, -1, "Output driver", 13, 78, 42, 8, 0},
    {ControlKind::DropDownList, 1000, "", 63, 78, 122, 63, 0},
    {ControlKind::GroupBox, -1, "Video options", 7, 7, 184, 57, 0},
};
const DialogTemplate kDialog = {101, "Configuration", 198, 194, "MS Sans Serif", 8, 0, kControls};

TEST(DialogUnits, BaseUnitsComeFromTheFontAndGrowUntilEveryLabelFits) {
  // A font of 6-pixel letters, 13-pixel lines: the base units 6 x 13 when every label fits.
  const std::vector<double> small = {150, 60, 40, -1, -1};
  const DialogUnits base = DialogUnitsFit(kDialog, 52 * 6, 13, small);
  EXPECT_EQ(base.x, 6);
  EXPECT_EQ(base.y, 13);
  EXPECT_EQ(base.X(198), 297);
  EXPECT_EQ(base.Y(194), 315);

  // Wider labels in a wider fallback font: 213 and 98 pixels; the list and group need none.
  for (const std::vector<double>& needed :
       {std::vector<double>{213, 60, 40, 500, 500}, std::vector<double>{150, 98, 77, -1, -1}}) {
    const DialogUnits u = DialogUnitsFit(kDialog, 52 * 6, 13, needed);
    EXPECT_GT(u.x, 6);
    EXPECT_EQ(u.y, 13);
    for (size_t i = 0; i < 3; ++i) {
      const DialogControl& c = kControls[i];
      EXPECT_GE(u.X(c.cx), needed[i]) << c.text;
      EXPECT_GE(u.Width(c.x, c.cx), needed[i]) << c.text;
    }
  }
}

// Base units the system gives (Win32's dialog manager) widen by the very same rule, and
// only horizontally; a control without width has no label to fit.
TEST(DialogUnits, SystemBaseUnitsWidenByTheSameRule) {
  const DialogUnits system{7, 15};
  const std::vector<double> fitting = {150, 60, 40, -1, -1};
  const DialogUnits same = DialogUnitsWiden(system, kDialog, fitting);
  EXPECT_EQ(same.x, 7);
  EXPECT_EQ(same.y, 15);

  const std::vector<double> wide = {213, 98, 77, 500, 500};
  const DialogUnits widened = DialogUnitsWiden(system, kDialog, wide);
  EXPECT_EQ(widened.x, DialogUnitsFit(kDialog, 52 * 7, 15, wide).x);
  EXPECT_GT(widened.x, 7);
  EXPECT_EQ(widened.y, 15);

  const DialogControl kUnsized[] = {{ControlKind::Label, -1, "Output driver", 13, 78, 0, 8, 0}};
  const DialogTemplate unsized = {102, "Unsized", 60, 20, "MS Sans Serif", 8, 0, kUnsized};
  EXPECT_EQ(DialogUnitsWiden(system, unsized, std::vector<double>{80}).x, 7);
}

TEST(DialogUnits, ControlsSharingAnEdgeInUnitsShareItInPixels) {
  const DialogUnits u = DialogUnitsFit(kDialog, 52 * 7, 13, std::vector<double>(5, -1.0));
  const DialogControl& hardware = kControls[1];
  const DialogControl& group = kControls[4];
  ASSERT_EQ(hardware.x + hardware.cx, group.x + group.cx);
  EXPECT_EQ(u.X(hardware.x) + u.Width(hardware.x, hardware.cx),
            u.X(group.x) + u.Width(group.x, group.cx));
}

}  // namespace
