// dialog_win32.cpp - dialogs, message boxes and window order on Windows.
//
// A dialog is a native modal dialog (DialogBoxIndirectParamA, through
// native_dialog.h) built from the same template data the other backends use.
// As there, the control state lives in DialogState (dialog_state.h): the
// native controls report clicks, selections, Enter (the default button's id),
// Escape and the close box (IDCANCEL); the state takes them as the Linux
// dialogs do and is mirrored back into the controls after every call of the
// dialog procedure. Dialog units are the dialog manager's own, from the
// template's font. Message boxes are the real MessageBoxA.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backend.h"
#include "dialog_state.h"
#include "log.h"
#include "native_dialog.h"

namespace {

constexpr int kCbnSelChange = 1;  // the list's notification in WM_COMMAND
constexpr int kBnClicked = 0;
constexpr INT_PTR kFailed = -1;

NativeControlKind NativeKind(ControlKind kind) {
  switch (kind) {
    case ControlKind::DefPushButton:
      return NativeControlKind::DefPushButton;
    case ControlKind::PushButton:
      return NativeControlKind::PushButton;
    case ControlKind::AutoCheckBox:
      return NativeControlKind::CheckBox;
    case ControlKind::Auto3StateCheckBox:
      return NativeControlKind::ThreeStateCheckBox;
    case ControlKind::DropDownList:
      return NativeControlKind::DropDownList;
    case ControlKind::GroupBox:
      return NativeControlKind::GroupBox;
    case ControlKind::Label:
      return NativeControlKind::Label;
    case ControlKind::CentredLabel:
      return NativeControlKind::CentredLabel;
  }
  return NativeControlKind::Label;
}

struct Win32Dialog {
  DialogState* state = nullptr;
  LPARAM param = 0;
  std::vector<std::vector<std::string>> shown_items;  // list entries as last filled, per control
};

// Shows the control state in the native controls; ends the native dialog once
// the procedure has ended ours.
void Sync(Win32Dialog& d, void* window) {
  for (size_t i = 0; i < d.state->controls.size(); ++i) {
    const ControlState& c = d.state->controls[i];
    const int id = c.control->id;
    if (id < 0) continue;
    if (IsCheckBox(c.control->kind)) NativeSetCheck(window, id, int(c.check));
    if (c.control->kind == ControlKind::DropDownList) {
      if (d.shown_items[i] != c.items) {
        NativeListFill(window, id, c.items);
        d.shown_items[i] = c.items;
      }
      NativeListSelect(
          window, id, c.selection >= 0 && c.selection < LRESULT(c.items.size()) ? c.selection : -1);
    }
    NativeEnable(window, id, c.enabled);
  }
  if (d.state->ended) NativeDialogEnd(window, d.state->result);
}

void OnInit(void* user, void* window) {
  auto& d = *static_cast<Win32Dialog*>(user);
  d.state->window.backend = window;
  DialogInit(*d.state, d.param);
  Sync(d, window);
}

void OnCommand(void* user, void* window, int id, int code) {
  auto& d = *static_cast<Win32Dialog*>(user);
  if (d.state->ended) return;
  ControlState* c = DialogFindControl(*d.state, id);
  if (c && c->control->kind == ControlKind::DropDownList) {
    if (code != kCbnSelChange) return;  // focus, drop-down and the like
    c->selection = NativeListSelection(window, id);
    DialogCommand(*d.state, id, kCbnSelChange);
  } else if (code != kBnClicked) {
    return;
  } else if (c && (IsPushButton(c->control->kind) || IsCheckBox(c->control->kind))) {
    DialogClick(*d.state, id);
  } else if (id == IDCANCEL) {
    DialogCancel(*d.state);  // Escape or the close box without a Cancel button
  } else {
    return;
  }
  Sync(d, window);
}

}  // namespace

INT_PTR DialogBoxParamA(HINSTANCE instance, int template_id, HWND owner, DLGPROC proc,
                        LPARAM param) {
  auto state = DialogCreate(instance, template_id, proc);
  if (!state) return kFailed;
  const DialogTemplate& t = *state->dialog_template;
  std::vector<NativeControlSpec> controls;
  for (const DialogControl& c : t.controls) {
    controls.push_back({NativeKind(c.kind), c.id, c.text, c.x, c.y, c.cx, c.cy,
                        (c.style & kStyleTabStop) != 0, (c.style & kStyleGroup) != 0,
                        (c.style & kStyleVScroll) != 0});
  }
  const NativeDialogSpec spec = {t.caption,
                                 t.cx,
                                 t.cy,
                                 t.font,
                                 t.point_size,
                                 (t.style & kDialogSysMenu) != 0,
                                 (t.style & kDialogMinimizeBox) != 0,
                                 controls.data(),
                                 controls.size(),
                                 t.language};
  Win32Dialog d;
  d.state = state.get();
  d.param = param;
  d.shown_items.resize(state->controls.size());
  void* owner_window = nullptr;
  if (DialogState* o = DialogFromHandle(owner)) owner_window = o->window.backend;
  const NativeDialogEvents events = {&d, OnInit, OnCommand};
  const intptr_t shown = NativeDialogRun(spec, owner_window, events);
  if (shown == -1 && !state->ended) {
    LogFormat(LogLevel::Error, "dialog %d: could not be shown\n", template_id);
    return kFailed;
  }
  return state->ended ? state->result : kFailed;
}

// A message box's caption and text go to the log too (standard error unless
// the program set a hook), as on the other backends.
int MessageBoxA(HWND, const char* text, const char* caption, UINT type) {
  LogFormat(LogLevel::Error, "%s: %s\n", caption ? caption : "", text ? text : "");
  NativeMessageBox(text, caption, (type & MB_ICONERROR) != 0);
  return IDOK;
}

void BackendReportError(const char* message) {
  LogFormat(LogLevel::Error, "error: %s\n", message);
  NativeMessageBox(message, "Error", true);
}

// Dialogs move, resize and go on top natively; null or a handle that is not a
// dialog (or one not shown yet) is refused.
bool BackendDialogSetWindowPos(HWND window, HWND insert_after, int x, int y, int cx, int cy,
                               UINT flags) {
  DialogState* state = DialogFromHandle(window);
  if (!state || !state->window.backend) return false;
  return NativeMoveWindow(state->window.backend, insert_after == HWND_TOPMOST,
                          !(flags & SWP_NOMOVE), x, y, !(flags & SWP_NOSIZE), cx, cy);
}
