// dialog_fltk.cpp - dialogs, message boxes and window order with FLTK.
//
// A dialog is a modal FLTK window built from its template; the control state
// lives in DialogState (dialog_state.h) and is mirrored into the widgets after
// every call of the dialog procedure. Text is FLTK's Helvetica (the system's
// sans) at 11 pixels, whatever font the template names. Dialog units become
// pixels through that font's base units, as Windows does for the dialog font:
// x = units * (average character width) / 4, y = units * (height) / 8, the
// horizontal unit widened where a label needs it (FltkMeasureDialogUnits).
// The default button looks like Windows' (a dark frame); Enter presses it,
// Escape and the close box send IDCANCEL.
#include "dialog_fltk.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "backend.h"
#include "dialog_state.h"
#include "dialog_units.h"
#include "fltk_display.h"
#include "log.h"

namespace zemlo99 {

namespace {

constexpr Fl_Font kFont = FL_HELVETICA;
constexpr int kTextSize = kFltkDialogTextSize;
constexpr int kClosedListUnits = 13;   // a drop-down list's height when closed
constexpr int kCheckSize = kTextSize;  // a check box's box, as FLTK's own check button draws it
constexpr INT_PTR kFailed = -1;

using Target = FltkDialog::Target;

// Pixels a control draws beside its label's text: the check box and its gaps,
// FLTK's inset of left-aligned labels, a button's frame with some air.
int LabelAllowance(ControlKind kind) {
  switch (kind) {
    case ControlKind::AutoCheckBox:
    case ControlKind::Auto3StateCheckBox:
      return kCheckSize + 4;
    case ControlKind::Label:
      return 6;
    case ControlKind::DefPushButton:
    case ControlKind::PushButton:
      return 8;
    case ControlKind::CentredLabel:
      return 0;
    case ControlKind::DropDownList:
    case ControlKind::GroupBox:  // the caption's box is made to its text
      break;
  }
  return -1;
}

// The default button: a push button with a dark frame, as Windows draws it;
// Enter presses it (Fl_Return_Button's keys, without its arrow).
class DefaultButton : public Fl_Return_Button {
 public:
  using Fl_Return_Button::Fl_Return_Button;

 protected:
  void draw() override {
    Fl_Button::draw();
    fl_rect(x(), y(), w(), h(),
            active_r() ? FL_FOREGROUND_COLOR : fl_inactive(FL_FOREGROUND_COLOR));
  }
};

// A three-state check box: FLTK's check button knows only two states, so this
// one draws the box from the control state (unchecked, checked, indeterminate).
class TriStateBox : public Fl_Button {
 public:
  TriStateBox(int x, int y, int w, int h, const char* label, const ControlState* c)
      : Fl_Button(x, y, w, h, label), control_(c) {
    box(FL_NO_BOX);
    align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  }

 protected:
  void draw() override {
    const int bx = x(), by = y() + (h() - kCheckSize) / 2;
    const Fl_Color ink = active_r() ? FL_FOREGROUND_COLOR : fl_inactive(FL_FOREGROUND_COLOR);
    draw_box(FL_DOWN_BOX, bx, by, kCheckSize, kCheckSize, FL_BACKGROUND2_COLOR);
    if (control_->check == BST_CHECKED) {
      fl_color(ink);
      fl_line_style(FL_SOLID, 2);
      const int n = kCheckSize;
      fl_line(bx + 3, by + n / 2, bx + n / 2 - 1, by + n - 4, bx + n - 3, by + 3);
      fl_line_style(0);
    } else if (control_->check == BST_INDETERMINATE) {
      fl_color(fl_inactive(ink));
      fl_rectf(bx + 3, by + 3, kCheckSize - 6, kCheckSize - 6);
    }
    draw_label(bx + kCheckSize + 4, y(), w() - kCheckSize - 4, h());
    if (Fl::focus() == this) draw_focus();
  }

 private:
  const ControlState* control_;
};

std::string EscapeAmpersands(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '&') out += '&';
  }
  return out;
}

void SyncList(FltkControl& m, const ControlState& c) {
  auto* choice = static_cast<Fl_Choice*>(m.widget);
  if (m.items != c.items) {
    m.items = c.items;
    m.labels.clear();
    for (const std::string& item : c.items) m.labels.push_back(EscapeAmpersands(item));
    m.menu.assign(m.labels.size() + 1, Fl_Menu_Item{});
    for (size_t i = 0; i < m.labels.size(); ++i) {
      m.menu[i].text = m.labels[i].c_str();
      m.menu[i].labelsize_ = kTextSize;
    }
    choice->menu(m.menu.data());
  }
  if (c.selection >= 0 && c.selection < static_cast<LRESULT>(m.items.size())) {
    choice->value(static_cast<int>(c.selection));
  } else {
    choice->value(static_cast<const Fl_Menu_Item*>(nullptr));
  }
}

// Shows the control state in the widgets.
void Sync(FltkDialog& d) {
  for (size_t i = 0; i < d.controls.size(); ++i) {
    FltkControl& m = d.controls[i];
    const ControlState& c = d.state->controls[i];
    if (c.control->kind == ControlKind::AutoCheckBox) {
      static_cast<Fl_Check_Button*>(m.widget)->value(c.check == BST_CHECKED);
    } else if (c.control->kind == ControlKind::DropDownList) {
      SyncList(m, c);
    }
    if (c.enabled)
      m.widget->activate();
    else
      m.widget->deactivate();
    m.widget->redraw();
  }
}

void OnClick(Fl_Widget*, void* data) {
  auto* t = static_cast<Target*>(data);
  DialogClick(*t->dialog->state, t->id);
  Sync(*t->dialog);
}

void OnSelect(Fl_Widget* w, void* data) {
  auto* t = static_cast<Target*>(data);
  DialogSelect(*t->dialog->state, t->id, static_cast<Fl_Choice*>(w)->value());
  Sync(*t->dialog);
}

void OnCancel(Fl_Widget*, void* data) {
  auto* d = static_cast<FltkDialog*>(data);
  DialogCancel(*d->state);
  Sync(*d);
}

Fl_Widget* MakeGroupBox(const FltkDialogUnits& units, const DialogControl& c, int x, int y, int w,
                        int h) {
  const int half_line = units.Y(4);
  auto* frame = new Fl_Box(FL_ENGRAVED_FRAME, x, y + half_line, w, h - half_line, nullptr);
  // The caption sits on the frame's top edge, on the dialog's background.
  fl_font(kFont, kTextSize);
  const int text_w = static_cast<int>(fl_width(c.text)) + 6;
  auto* caption = new Fl_Box(FL_FLAT_BOX, x + units.X(4), y, text_w, units.Y(8), c.text);
  caption->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE);
  caption->labelsize(kTextSize);
  (void)frame;
  return caption;
}

Fl_Widget* MakeWidget(FltkDialog& d, size_t index) {
  const ControlState& state = d.state->controls[index];
  const DialogControl& c = *state.control;
  const FltkDialogUnits& u = d.units;
  FltkControl& m = d.controls[index];
  m.x = u.X(c.x), m.y = u.Y(c.y), m.w = u.X(c.cx), m.h = u.Y(c.cy);
  const int x = m.x, y = m.y, w = m.w, h = m.h;
  d.targets.push_back(std::make_unique<Target>(Target{&d, c.id}));
  void* target = d.targets.back().get();
  Fl_Widget* widget = nullptr;
  switch (c.kind) {
    case ControlKind::DefPushButton:
      widget = new DefaultButton(x, y, w, h, c.text);
      widget->callback(OnClick, target);
      break;
    case ControlKind::PushButton:
      widget = new Fl_Button(x, y, w, h, c.text);
      widget->callback(OnClick, target);
      break;
    case ControlKind::AutoCheckBox:
      widget = new Fl_Check_Button(x, y, w, h, c.text);
      widget->callback(OnClick, target);
      break;
    case ControlKind::Auto3StateCheckBox:
      widget = new TriStateBox(x, y, w, h, c.text, &state);
      widget->callback(OnClick, target);
      break;
    case ControlKind::DropDownList:
      widget = new Fl_Choice(x, y, w, u.Y(std::min(c.cy, kClosedListUnits)));
      static_cast<Fl_Choice*>(widget)->textsize(kTextSize);
      widget->callback(OnSelect, target);
      break;
    case ControlKind::GroupBox:
      widget = MakeGroupBox(u, c, x, y, w, h);
      break;
    case ControlKind::Label:
    case ControlKind::CentredLabel:
      widget = new Fl_Box(FL_NO_BOX, x, y, w, h, c.text);
      widget->align((c.kind == ControlKind::Label ? FL_ALIGN_LEFT : FL_ALIGN_CENTER) |
                    FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
      break;
  }
  widget->labelsize(kTextSize);
  if (c.style & kStyleTabStop)
    widget->set_visible_focus();
  else
    widget->clear_visible_focus();
  return widget;
}

void Place(Fl_Window* window, HWND owner) {
  int cx = Fl::w() / 2, cy = Fl::h() / 2;
  if (DialogState* o = DialogFromHandle(owner); o && o->window.backend) {
    auto* ow = static_cast<Fl_Window*>(o->window.backend);
    cx = ow->x() + ow->w() / 2;
    cy = ow->y() + ow->h() / 2;
  }
  window->position(cx - window->w() / 2, cy - window->h() / 2);
}

}  // namespace

FltkDialogUnits FltkMeasureDialogUnits(const DialogTemplate& t) {
  fl_font(kFont, kTextSize);
  std::vector<double> needed;
  for (const DialogControl& c : t.controls) {
    const int allowance = LabelAllowance(c.kind);
    const bool fits = allowance >= 0 && c.text && *c.text;
    needed.push_back(fits ? std::ceil(fl_width(c.text)) + allowance : -1.0);
  }
  return DialogUnitsFit(t, static_cast<int>(fl_width(kDialogUnitAlphabet)), fl_height(), needed);
}

FltkDialog::FltkDialog(DialogState& dialog_state)
    : state(&dialog_state), units(FltkMeasureDialogUnits(*dialog_state.dialog_template)) {
  const DialogTemplate& t = *state->dialog_template;
  window = new Fl_Double_Window(units.X(t.cx), units.Y(t.cy), t.caption);
  controls.resize(state->controls.size());
  for (size_t i = 0; i < controls.size(); ++i) controls[i].widget = MakeWidget(*this, i);
  window->end();
  state->window.backend = window;
}

FltkDialog::~FltkDialog() {
  state->window.backend = nullptr;
  delete window;
}

INT_PTR DialogBoxParamA(HINSTANCE instance, int template_id, HWND owner, DLGPROC proc,
                        LPARAM param) {
  auto state = DialogCreate(instance, template_id, proc);
  if (!state) return kFailed;
  if (!FltkHasDisplay()) {
    LogFormat(LogLevel::Error, "dialog %d: no display to show it on\n", template_id);
    return kFailed;
  }
  fl_open_display();

  FltkDialog d(*state);
  d.window->set_modal();
  d.window->callback(OnCancel, &d);
  Place(d.window, owner);

  DialogInit(*state, param);
  Sync(d);
  if (!state->ended) {
    d.window->show();
    while (!state->ended && d.window->shown()) Fl::wait();
  }
  d.window->hide();
  Fl::check();  // let the window disappear before the caller goes on
  return state->ended ? state->result : kFailed;
}

// A message box's caption and text go to the log too (standard error unless
// the program set a hook), shown or not: the same on every backend.
int MessageBoxA(HWND, const char* text, const char* caption, UINT type) {
  LogFormat(LogLevel::Error, "%s: %s\n", caption ? caption : "", text ? text : "");
  if (FltkHasDisplay()) FltkShowMessage(text, caption, (type & MB_ICONERROR) != 0);
  return IDOK;
}

void BackendReportError(const char* message) {
  LogFormat(LogLevel::Error, "error: %s\n", message);
  if (FltkHasDisplay()) FltkShowMessage(message, "Error", true);
}

// Dialogs move and resize; FLTK has no portable "always on top", and a modal
// dialog stays above its owner anyway.
bool BackendDialogSetWindowPos(HWND window, HWND, int x, int y, int cx, int cy, UINT flags) {
  DialogState* state = DialogFromHandle(window);
  if (!state || !state->window.backend) return false;
  auto* w = static_cast<Fl_Window*>(state->window.backend);
  if (!(flags & SWP_NOMOVE)) w->position(x, y);
  if (!(flags & SWP_NOSIZE)) w->size(cx, cy);
  return true;
}

}  // namespace zemlo99
