// dialog_win32.cpp - dialogs, message boxes and window order on Windows.
//
// A dialog is a native modal dialog (DialogBoxIndirectParamA, through
// native_dialog.h) built from the same templates the other backends use.
// As there, the control state lives in DialogState (dialog_state.h): the
// native controls report clicks, selections, Enter (the default button's id),
// Escape and the close box (IDCANCEL); the state takes them as the Linux
// dialogs do and is mirrored back into the controls after every call of the
// dialog procedure. Dialog units are the dialog manager's own, from the
// template's font. Message boxes are the real MessageBoxA.
#include "backend.h"
#include "dialog_state.h"
#include "log.h"
#include "native_dialog.h"

namespace zemlo99 {

namespace {

constexpr INT_PTR kFailed = -1;

struct Win32Dialog {
  DialogState* state = nullptr;
  LPARAM param = 0;
};

// Shows the control state in the native controls; ends the native dialog once
// the procedure has ended ours.
void Sync(const DialogState& state, void* window) {
  NativeDialogShow(window, state.controls);
  if (state.ended) NativeDialogEnd(window, state.result);
}

void OnInit(void* user, void* window) {
  auto& d = *static_cast<Win32Dialog*>(user);
  d.state->window.backend = window;
  DialogInit(*d.state, d.param);
  Sync(*d.state, window);
}

void OnCommand(void* user, void* window, int id, int code) {
  auto& d = *static_cast<Win32Dialog*>(user);
  if (d.state->ended) return;
  // The system's notification codes are the layer's (dialog.h).
  ControlState* c = DialogFindControl(*d.state, id);
  if (c && c->control->kind == ControlKind::DropDownList) {
    if (code != CBN_SELCHANGE) return;  // focus, drop-down and the like
    DialogSelect(*d.state, id, NativeListSelection(window, id));
  } else if (code != BN_CLICKED) {
    return;
  } else if (c && (IsPushButton(c->control->kind) || IsCheckBox(c->control->kind))) {
    DialogClick(*d.state, id);
  } else if (id == IDCANCEL) {
    DialogCancel(*d.state);  // Escape or the close box without a Cancel button
  } else {
    return;
  }
  Sync(*d.state, window);
}

}  // namespace

INT_PTR DialogBoxParamA(HINSTANCE instance, int template_id, HWND owner, DLGPROC proc,
                        LPARAM param) {
  auto state = DialogCreate(instance, template_id, proc);
  if (!state) return kFailed;
  Win32Dialog d;
  d.state = state.get();
  d.param = param;
  void* owner_window = nullptr;
  if (DialogState* o = DialogFromHandle(owner)) owner_window = o->window.backend;
  const NativeDialogEvents events = {&d, OnInit, OnCommand};
  const intptr_t shown = NativeDialogRun(*state->dialog_template, owner_window, events);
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

}  // namespace zemlo99
