// native_dialog_run.cpp - the layer's side of the native dialog test (the
// layer's Win32-style names and <windows.h> never meet in one file).
#include "native_dialog_run.h"

#include "config_dialog.h"

using namespace zemlo99;

namespace {

// Leaves everything to the backend but Escape and the close box, which end it.
INT_PTR CloseOnCancel(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_COMMAND && (wparam & 0xFFFF) == IDCANCEL) EndDialog(dialog, 0);
  return 0;
}

INT_PTR ChooseDevice(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_INITDIALOG) {
    for (const char* s : {"Direct Sound", "Windows Multimedia WaveOut", "No sound"})
      SendDlgItemMessageA(dialog, kIdDeviceList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendDlgItemMessageA(dialog, kIdDeviceList, CB_SETCURSEL, 0, 0);
  } else if (message == WM_COMMAND && LowWord(wparam) == kIdDeviceList &&
             int(wparam >> 16) == CBN_SELCHANGE) {
    EndDialog(dialog, 100 + SendDlgItemMessageA(dialog, kIdDeviceList, CB_GETCURSEL, 0, 0));
  } else if (message == WM_COMMAND && LowWord(wparam) == IDCANCEL) {
    EndDialog(dialog, 0);
  }
  return 0;
}

}  // namespace

intptr_t RunIntroTemplate(int template_id) {
  return DialogBoxParamA(ProgramDialogs(), template_id, nullptr, CloseOnCancel, 0);
}

intptr_t RunListChoice() {
  return DialogBoxParamA(ProgramDialogs(), 101, nullptr, ChooseDevice, 0);
}

int ListChoiceId() { return kIdDeviceList; }
