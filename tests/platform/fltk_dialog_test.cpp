// The FLTK dialogs as built for a display: in the font FLTK draws, every label
// of the configuration dialog (101) and the About box (102) fits the rectangle
// of its control, and every control lies inside its window. Runs under Xvfb.
#include <gtest/gtest.h>
// After gtest: the X11 headers FLTK brings define None.
#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <cstdlib>
#include <string>

#include "config_dialog.h"
#include "dialog_fltk.h"
#include "dialog_state.h"

using namespace zemlo99;

namespace {

INT_PTR IgnoreEverything(HWND, UINT, WPARAM, LPARAM) { return 0; }

// The pixels a control's drawing leaves for its label, by FLTK's rules: a check
// button draws its box labelsize() wide with 2 pixels either side; a
// left-aligned label is inset by 3 pixels each side; a button's frame takes
// its box's width; a group box's caption starts at its caption widget and
// keeps 3 pixels of air either side inside the frame.
int LabelRoom(ControlKind kind, const FltkControl& c) {
  const Fl_Widget& w = *c.widget;
  switch (kind) {
    case ControlKind::AutoCheckBox:
    case ControlKind::Auto3StateCheckBox:
      return c.w - (w.labelsize() + 4);
    case ControlKind::Label:
      return c.w - 6;
    case ControlKind::CentredLabel:
      return c.w;
    case ControlKind::DefPushButton:
    case ControlKind::PushButton:
      return c.w - Fl::box_dw(w.box());
    case ControlKind::GroupBox:
      return c.x + c.w - w.x() - 6;
    case ControlKind::DropDownList:
      break;
  }
  return -1;
}

class FltkDialogTest : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display";
    fl_open_display();
  }
};

TEST_P(FltkDialogTest, EveryLabelFitsItsControl) {
  auto state = DialogCreate(ProgramDialogs(), GetParam(), IgnoreEverything);
  ASSERT_NE(state, nullptr);
  FltkDialog dialog(*state);
  ASSERT_EQ(dialog.controls.size(), state->controls.size());
  for (size_t i = 0; i < dialog.controls.size(); ++i) {
    const DialogControl& control = *state->controls[i].control;
    const FltkControl& c = dialog.controls[i];
    const std::string text = control.text ? control.text : "";
    const int room = LabelRoom(control.kind, c);
    if (text.empty() || room < 0) continue;
    SCOPED_TRACE("\"" + text + "\"");
    fl_font(c.widget->labelfont(), c.widget->labelsize());
    EXPECT_LE(fl_width(text.c_str()), room) << "control " << i << " is " << c.w << " pixels wide";
    EXPECT_LE(fl_height(), control.kind == ControlKind::GroupBox ? c.widget->h() : c.h);
  }
}

TEST_P(FltkDialogTest, EveryControlLiesInsideTheWindow) {
  auto state = DialogCreate(ProgramDialogs(), GetParam(), IgnoreEverything);
  ASSERT_NE(state, nullptr);
  FltkDialog dialog(*state);
  for (const FltkControl& c : dialog.controls) {
    EXPECT_GE(c.x, 0);
    EXPECT_GE(c.y, 0);
    EXPECT_LE(c.x + c.w, dialog.window->w());
    EXPECT_LE(c.y + c.h, dialog.window->h());
  }
}

INSTANTIATE_TEST_SUITE_P(IntroTemplates, FltkDialogTest,
                         testing::Values(kConfigDialogId, kAboutDialogId));

}  // namespace
