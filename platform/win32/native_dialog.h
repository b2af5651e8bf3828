// native_dialog.h - the Win32 dialog and message-box calls the Windows backend
// makes, on the plain dialog templates.
//
//   const NativeDialogEvents events = {&my_state, OnInit, OnCommand};
//   intptr_t result = NativeDialogRun(kConfig, nullptr, events);  // -1: not shown
//
// Only native_dialog.cpp includes <windows.h>; the layer's own Win32-style
// names (dialog.h) live in the files that include this header, so the two
// never meet in one translation unit: the templates come in their plain types
// (dialog_template.h), window handles travel as void*.
#pragma once

#include <cstdint>
#include <span>

#include "dialog_template.h"

namespace zemlo99 {

// Callbacks from the dialog procedure. `command` gets every WM_COMMAND (control
// id, notification code as the system sends it) and IDCANCEL for the close
// box; the backend decides.
struct NativeDialogEvents {
  void* user;
  void (*init)(void* user, void* window);
  void (*command)(void* user, void* window, int id, int code);
};

// A modal dialog from an in-memory template (DialogBoxIndirectParamA); the
// result given to NativeDialogEnd, or -1 when it could not be shown. Labels
// wider than their controls in the dialog's font widen the dialog units (the
// controls and the dialog grow sideways). WM_INITDIALOG returns FALSE, so the
// system does not move the keyboard focus to the first control.
intptr_t NativeDialogRun(const DialogTemplate& dialog_template, void* owner,
                         const NativeDialogEvents& events);
void NativeDialogEnd(void* window, intptr_t result);

// Shows the control states (template order) in the native controls; a list is
// refilled only when its entries changed since it was last shown.
void NativeDialogShow(void* window, std::span<const ControlState> controls);
intptr_t NativeListSelection(void* window, int id);  // -1: none

bool NativeMoveWindow(void* window, bool topmost, bool move, int x, int y, bool size, int cx,
                      int cy);

// The real MessageBoxA, modal to the whole program.
void NativeMessageBox(const char* text, const char* caption, bool error_icon);

}  // namespace zemlo99
