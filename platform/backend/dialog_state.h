// dialog_state.h - the state of a shown dialog, shared by every backend.
//
//   auto state = DialogCreate(instance, 101, proc);   // null: no such template
//   DialogInit(*state, param);                          // WM_INITDIALOG
//   DialogClick(*state, 1004);                          // toggle, then WM_COMMAND
//   DialogSelect(*state, 1000, 2);                      // choose, then CBN_SELCHANGE
//   if (state->ended) return state->result;
//
// Every control of the template keeps its check state, enabled flag, list
// entries and selection here. SendDlgItemMessageA and EndDialog work on this
// state; the FLTK, Win32 and browser backends mirror it into their controls,
// the headless backend is nothing more than this state and a script.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialog.h"
#include "native_window.h"

namespace zemlo99 {

struct DialogState {
  const DialogTemplate* dialog_template = nullptr;
  DLGPROC proc = nullptr;
  std::vector<ControlState> controls;  // template order
  bool ended = false;
  INT_PTR result = 0;
  NativeWindow window;
};

const DialogTemplate* DialogFindTemplate(HINSTANCE instance, int template_id);
// A dialog in its start state (controls unchecked, lists empty); null when the
// instance has no template with this id or there is no procedure.
std::unique_ptr<DialogState> DialogCreate(HINSTANCE instance, int template_id, DLGPROC proc);
// The state behind a handle; null for anything that is not a dialog.
DialogState* DialogFromHandle(HWND window);
ControlState* DialogFindControl(DialogState& state, int control_id);

// Sends WM_INITDIALOG to the procedure.
void DialogInit(DialogState& state, LPARAM param);
// Sends WM_COMMAND for a control (notification code in the high 16 bits).
void DialogCommand(DialogState& state, int control_id, int notification = BN_CLICKED);
// A user's click: check boxes change state first (two-state toggles, three-state
// cycles unchecked, checked, indeterminate), then WM_COMMAND. Only enabled
// buttons and check boxes of a dialog that has not ended take clicks.
bool DialogClick(DialogState& state, int control_id);
// A visitor's choice in a drop-down list: the selection becomes `index`, then
// WM_COMMAND with CBN_SELCHANGE. Only enabled lists of a dialog that has not
// ended take a choice, and only of one of their entries.
bool DialogSelect(DialogState& state, int control_id, intptr_t index);
// Escape or the close box: WM_COMMAND with IDCANCEL.
void DialogCancel(DialogState& state);

}  // namespace zemlo99
