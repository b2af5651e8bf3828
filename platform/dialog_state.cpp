// dialog_state.cpp - dialog control state, SendDlgItemMessageA and EndDialog.
#include "dialog_state.h"

namespace zemlo99 {

namespace {

// Keeps a dialog's controls as plain data and turns user actions into calls of the dialog
// procedure. DialogCreate builds the state from a template, and DialogInit then lets the procedure
// fill it through SendDlgItemMessageA. Clicks and choices update the state first and send
// WM_COMMAND afterwards, so the procedure reads the new values. EndDialog only stores the result
// and a flag; once it is set, clicks, choices and cancels no longer reach the procedure.
constexpr int kNoId = -1;

LRESULT ListMessage(ControlState& c, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case CB_RESETCONTENT:
      c.items.clear();
      // The old index would refer to an entry that no longer exists.
      c.selection = CB_ERR;
      return 0;
    case CB_ADDSTRING: {
      const char* text = reinterpret_cast<const char*>(lparam);
      if (!text) return CB_ERR;
      c.items.emplace_back(text);
      // The new entry's index: the first text added gives 0.
      return static_cast<LRESULT>(c.items.size() - 1);
    }
    case CB_SETCURSEL: {
      // An index outside the list clears the selection and reports CB_ERR.
      const auto index = static_cast<intptr_t>(wparam);
      const bool valid = index >= 0 && index < static_cast<intptr_t>(c.items.size());
      c.selection = valid ? index : CB_ERR;
      return c.selection;
    }
    case CB_GETCURSEL:
      return c.selection;
    default:
      return 0;
  }
}

LRESULT CheckMessage(ControlState& c, UINT message, WPARAM wparam) {
  switch (message) {
    case BM_GETCHECK:
      return c.check;
    case BM_SETCHECK:
      // A two-state box has no third state: any nonzero state checks it.
      if (c.control->kind == ControlKind::AutoCheckBox) {
        c.check = wparam ? BST_CHECKED : BST_UNCHECKED;
      } else if (wparam <= static_cast<WPARAM>(BST_INDETERMINATE)) {
        // States above 2 are ignored and leave the check as it was.
        c.check = static_cast<LRESULT>(wparam);
      }
      return 0;
    default:
      return 0;
  }
}

}  // namespace

const DialogTemplate* DialogFindTemplate(HINSTANCE instance, int template_id) {
  if (!instance) return nullptr;
  for (const DialogTemplate* t : instance->dialogs) {
    if (t && t->id == template_id) return t;
  }
  return nullptr;
}

std::unique_ptr<DialogState> DialogCreate(HINSTANCE instance, int template_id, DLGPROC proc) {
  const DialogTemplate* t = DialogFindTemplate(instance, template_id);
  if (!t || !proc) return nullptr;
  auto state = std::make_unique<DialogState>();
  state->dialog_template = t;
  state->proc = proc;
  for (const DialogControl& control : t->controls) {
    ControlState c;
    // Points into the template's own array, which must therefore outlive the state.
    c.control = &control;
    c.enabled = (control.style & kStyleDisabled) == 0;
    state->controls.push_back(std::move(c));
  }
  state->window.kind = WindowKind::Dialog;
  // The handle leads back to the state by address; the state lives on the heap, so returning the
  // unique_ptr does not move it.
  state->window.dialog = state.get();
  return state;
}

DialogState* DialogFromHandle(HWND window) {
  // HWND_TOPMOST is -1 cast to a pointer, so it must be ruled out before window->kind is read.
  if (!window || window == HWND_TOPMOST || window->kind != WindowKind::Dialog) return nullptr;
  return window->dialog;
}

ControlState* DialogFindControl(DialogState& state, int control_id) {
  // Controls without an id share -1; a search for it would return whichever comes first.
  if (control_id == kNoId) return nullptr;
  for (ControlState& c : state.controls) {
    if (c.control->id == control_id) return &c;
  }
  return nullptr;
}

void DialogInit(DialogState& state, LPARAM param) {
  state.proc(&state.window, WM_INITDIALOG, 0, param);
}

void DialogCommand(DialogState& state, int control_id, int notification) {
  // A new choice in list 5 gives 0x10005: CBN_SELCHANGE (1) in the high half, the id in the low.
  const WPARAM wparam =
      (static_cast<WPARAM>(notification & 0xFFFF) << 16) | static_cast<WPARAM>(control_id & 0xFFFF);
  state.proc(&state.window, WM_COMMAND, wparam, 0);
}

bool DialogClick(DialogState& state, int control_id) {
  if (state.ended) return false;
  ControlState* c = DialogFindControl(state, control_id);
  if (!c || !c->enabled) return false;
  const ControlKind kind = c->control->kind;
  if (kind == ControlKind::AutoCheckBox) {
    c->check = c->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
  } else if (kind == ControlKind::Auto3StateCheckBox) {
    // Cycles through unchecked, checked and indeterminate: 0, 1, 2, then 0 again.
    c->check = (c->check + 1) % 3;
  } else if (!IsPushButton(kind)) {
    return false;  // labels, group boxes and lists take no clicks
  }
  DialogCommand(state, control_id);
  return true;
}

bool DialogSelect(DialogState& state, int control_id, intptr_t index) {
  if (state.ended) return false;
  ControlState* c = DialogFindControl(state, control_id);
  if (!c || !c->enabled || c->control->kind != ControlKind::DropDownList) return false;
  // Choosing the entry already selected still passes and notifies the procedure again.
  if (index < 0 || index >= static_cast<intptr_t>(c->items.size())) return false;
  c->selection = index;
  DialogCommand(state, control_id, CBN_SELCHANGE);
  return true;
}

void DialogCancel(DialogState& state) {
  // Sent without looking for a control, so a template with no cancel button still gets it.
  if (!state.ended) DialogCommand(state, IDCANCEL);
}

bool EndDialog(HWND dialog, INT_PTR result) {
  DialogState* state = DialogFromHandle(dialog);
  if (!state) return false;
  state->ended = true;
  state->result = result;
  return true;
}

LRESULT SendDlgItemMessageA(HWND dialog, int control_id, UINT message, WPARAM wparam,
                            LPARAM lparam) {
  DialogState* state = DialogFromHandle(dialog);
  ControlState* c = state ? DialogFindControl(*state, control_id) : nullptr;
  // An unknown dialog or control answers 0 rather than CB_ERR, whatever the message.
  if (!c) return 0;
  if (c->control->kind == ControlKind::DropDownList)
    return ListMessage(*c, message, wparam, lparam);
  if (IsCheckBox(c->control->kind)) return CheckMessage(*c, message, wparam);
  return 0;
}

}  // namespace zemlo99
