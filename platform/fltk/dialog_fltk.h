// dialog_fltk.h - the FLTK window of one dialog, built from its template; for
// DialogBoxParamA (dialog_fltk.cpp) and the backend's own tests.
//
//   fl_open_display();
//   auto state = DialogCreate(instance, 101, proc);
//   FltkDialog d(*state);                 // window and widgets, not shown
//   for (const FltkControl& c : d.controls) ... c.widget, c.x, c.y, c.w, c.h
#pragma once

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Menu_Item.H>

#include <memory>
#include <string>
#include <vector>

#include "dialog_state.h"
#include "dialog_units.h"

namespace zemlo99 {

// Pixels per dialog unit of one dialog (dialog_units.h).
using FltkDialogUnits = DialogUnits;

// The units of a template for the font FLTK draws its text in, by the one
// fitting rule (DialogUnitsFit): the font's average character size, the
// horizontal unit grown until every label fits its control. Needs FLTK's
// display open.
FltkDialogUnits FltkMeasureDialogUnits(const DialogTemplate& dialog_template);

// One control's widget, its rectangle in pixels, and what it needs to follow the state.
struct FltkControl {
  Fl_Widget* widget = nullptr;  // for a group box: its caption
  int x = 0, y = 0, w = 0, h = 0;
  std::vector<std::string> items;   // list entries as last shown
  std::vector<std::string> labels;  // the same, with '&' escaped for FLTK
  std::vector<Fl_Menu_Item> menu;
};

struct FltkDialog {
  explicit FltkDialog(DialogState& state);  // builds the window, hidden
  ~FltkDialog();
  FltkDialog(const FltkDialog&) = delete;
  FltkDialog& operator=(const FltkDialog&) = delete;

  struct Target {
    FltkDialog* dialog;
    int id;
  };

  DialogState* state;
  FltkDialogUnits units;
  Fl_Double_Window* window = nullptr;
  std::vector<FltkControl> controls;  // one per control, template order
  std::vector<std::unique_ptr<Target>> targets;
};

// The text size of every label and list entry, in pixels.
inline constexpr int kFltkDialogTextSize = 11;

}  // namespace zemlo99
