// dialog_fltk.cpp - dialogs, message boxes and window order with FLTK.
//
// A dialog is a modal FLTK window built from its template; the control state
// lives in DialogState (dialog_state.h) and is mirrored into the widgets after
// every call of the dialog procedure. Dialog units become pixels through the
// base units of an 8-point sans font at 96 dpi, 6 x 13 pixels:
// x = units * 6 / 4, y = units * 13 / 8; text is FLTK's Helvetica (the
// system's sans) at 11 pixels, whatever font the template names.
// Enter presses the default button; Escape and the close box send IDCANCEL.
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
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "backend.h"
#include "dialog_state.h"
#include "fltk_display.h"
#include "log.h"

namespace {

constexpr int kBaseX = 6;   // average character width of the 8-point sans font
constexpr int kBaseY = 13;  // its character height
constexpr int kTextSize = 11;
constexpr int kClosedListUnits = 13;  // a drop-down list's height when closed
constexpr int kCheckSize = 13;
constexpr int kCbnSelChange = 1;     // the list's notification in WM_COMMAND
constexpr INT_PTR kFailed = -1;

int UnitsX(int units) { return (units * kBaseX + 2) / 4; }
int UnitsY(int units) { return (units * kBaseY + 4) / 8; }

// One control's widget and what it needs to follow the state.
struct Mirror {
  Fl_Widget* widget = nullptr;
  std::vector<std::string> items;        // list entries as last shown
  std::vector<std::string> labels;       // the same, with '&' escaped for FLTK
  std::vector<Fl_Menu_Item> menu;
};

struct FltkDialog {
  DialogState* state = nullptr;
  Fl_Double_Window* window = nullptr;
  std::vector<Mirror> mirrors;  // one per control, template order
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
      fl_line(bx + 3, by + 6, bx + 5, by + 9, bx + 10, by + 3);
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

void SyncList(Mirror& m, const ControlState& c) {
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
  for (size_t i = 0; i < d.mirrors.size(); ++i) {
    Mirror& m = d.mirrors[i];
    const ControlState& c = d.state->controls[i];
    if (c.control->kind == ControlKind::AutoCheckBox) {
      static_cast<Fl_Check_Button*>(m.widget)->value(c.check == BST_CHECKED);
    } else if (c.control->kind == ControlKind::DropDownList) {
      SyncList(m, c);
    }
    if (c.enabled) m.widget->activate(); else m.widget->deactivate();
    m.widget->redraw();
  }
}

struct Target {
  FltkDialog* dialog;
  int id;
};

void OnClick(Fl_Widget*, void* data) {
  auto* t = static_cast<Target*>(data);
  DialogClick(*t->dialog->state, t->id);
  Sync(*t->dialog);
}

void OnSelect(Fl_Widget* w, void* data) {
  auto* t = static_cast<Target*>(data);
  ControlState* c = DialogFindControl(*t->dialog->state, t->id);
  if (c) c->selection = static_cast<Fl_Choice*>(w)->value();
  DialogCommand(*t->dialog->state, t->id, kCbnSelChange);
  Sync(*t->dialog);
}

void OnCancel(Fl_Widget*, void* data) {
  auto* d = static_cast<FltkDialog*>(data);
  DialogCancel(*d->state);
  Sync(*d);
}

Fl_Widget* MakeGroupBox(const DialogControl& c, int x, int y, int w, int h) {
  const int half_line = UnitsY(4);
  auto* frame = new Fl_Box(FL_ENGRAVED_FRAME, x, y + half_line, w, h - half_line, nullptr);
  // The caption sits on the frame's top edge, on the dialog's background.
  fl_font(FL_HELVETICA, kTextSize);
  const int text_w = static_cast<int>(fl_width(c.text)) + 6;
  auto* caption = new Fl_Box(FL_FLAT_BOX, x + UnitsX(4), y, text_w, UnitsY(8), c.text);
  caption->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE);
  caption->labelsize(kTextSize);
  (void)frame;
  return caption;
}

Fl_Widget* MakeWidget(FltkDialog& d, size_t index, std::vector<std::unique_ptr<Target>>& targets) {
  const ControlState& state = d.state->controls[index];
  const DialogControl& c = *state.control;
  const int x = UnitsX(c.x), y = UnitsY(c.y), w = UnitsX(c.cx), h = UnitsY(c.cy);
  targets.push_back(std::make_unique<Target>(Target{&d, c.id}));
  void* target = targets.back().get();
  Fl_Widget* widget = nullptr;
  switch (c.kind) {
    case ControlKind::DefPushButton:
      widget = new Fl_Return_Button(x, y, w, h, c.text);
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
      widget = new Fl_Choice(x, y, w, UnitsY(std::min(c.cy, kClosedListUnits)));
      static_cast<Fl_Choice*>(widget)->textsize(kTextSize);
      widget->callback(OnSelect, target);
      break;
    case ControlKind::GroupBox:
      widget = MakeGroupBox(c, x, y, w, h);
      break;
    case ControlKind::Label:
    case ControlKind::CentredLabel:
      widget = new Fl_Box(FL_NO_BOX, x, y, w, h, c.text);
      widget->align((c.kind == ControlKind::Label ? FL_ALIGN_LEFT : FL_ALIGN_CENTER) | FL_ALIGN_TOP |
                    FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
      break;
  }
  widget->labelsize(kTextSize);
  if (c.style & kStyleTabStop) widget->set_visible_focus(); else widget->clear_visible_focus();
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

INT_PTR DialogBoxParamA(HINSTANCE instance, int template_id, HWND owner, DLGPROC proc, LPARAM param) {
  auto state = DialogCreate(instance, template_id, proc);
  if (!state) return kFailed;
  if (!FltkHasDisplay()) {
    LogFormat(LogLevel::Error, "dialog %d: no display to show it on\n", template_id);
    return kFailed;
  }
  fl_open_display();

  const DialogTemplate& t = *state->dialog_template;
  FltkDialog d;
  d.state = state.get();
  std::vector<std::unique_ptr<Target>> targets;
  d.window = new Fl_Double_Window(UnitsX(t.cx), UnitsY(t.cy), t.caption);
  for (size_t i = 0; i < state->controls.size(); ++i) {
    d.mirrors.push_back(Mirror{});
    d.mirrors.back().widget = MakeWidget(d, i, targets);
  }
  d.window->end();
  d.window->set_modal();
  d.window->callback(OnCancel, &d);
  state->window.backend = d.window;
  Place(d.window, owner);

  DialogInit(*state, param);
  Sync(d);
  if (!state->ended) {
    d.window->show();
    while (!state->ended && d.window->shown()) Fl::wait();
  }
  d.window->hide();
  delete d.window;
  Fl::check();  // let the window disappear before the caller goes on
  return state->ended ? state->result : kFailed;
}

int MessageBoxA(HWND, const char* text, const char* caption, UINT type) {
  if (FltkHasDisplay()) {
    FltkShowMessage(text, caption, (type & MB_ICONERROR) != 0);
  } else {
    LogFormat(LogLevel::Error, "%s: %s\n", caption ? caption : "", text ? text : "");
  }
  return IDOK;
}

void BackendReportError(const char* message) {
  if (FltkHasDisplay()) {
    FltkShowMessage(message, "Error", true);
  } else {
    LogFormat(LogLevel::Error, "error: %s\n", message);
  }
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
