// native_dialog_run.cpp - the layer's side of the native dialog test (the
// layer's Win32-style names and <windows.h> never meet in one file).
#include "native_dialog_run.h"

#include "config_dialog.h"

namespace {

// Leaves everything to the backend but Escape and the close box, which end it.
INT_PTR CloseOnCancel(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_COMMAND && (wparam & 0xFFFF) == IDCANCEL) EndDialog(dialog, 0);
  return 0;
}

}  // namespace

intptr_t RunIntroTemplate(int template_id) {
  return DialogBoxParamA(ProgramDialogs(), template_id, nullptr, CloseOnCancel, 0);
}
