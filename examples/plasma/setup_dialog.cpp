// setup_dialog.cpp - the dialog's template and procedure.
#include "setup_dialog.h"

#include <zemlo99/dialog.h>
#include <zemlo99/dialog_template.h>

namespace {

constexpr int kSetupDialog = 101;
constexpr int kIdFullscreen = 1001;
constexpr int kIdSpeed = 1002;

using zemlo99::ControlKind;
constexpr uint32_t kTab = zemlo99::kStyleTabStop;

const zemlo99::DialogControl kControls[] = {
    {ControlKind::AutoCheckBox, kIdFullscreen, "Full screen", 10, 10, 80, 12, kTab},
    {ControlKind::Label, -1, "Plasma speed:", 10, 32, 60, 10, 0},
    {ControlKind::DropDownList, kIdSpeed, "", 75, 30, 70, 60, kTab | zemlo99::kStyleVScroll},
    {ControlKind::DefPushButton, IDOK, "Start", 30, 58, 50, 14, kTab},
    {ControlKind::PushButton, IDCANCEL, "Quit", 90, 58, 50, 14, kTab},
};
const zemlo99::DialogTemplate kSetup = {
    kSetupDialog, "Plasma set-up", 160, 80, "MS Sans Serif", 8, zemlo99::kDialogSysMenu, kControls};
const zemlo99::DialogTemplate* const kDialogs[] = {&kSetup};
const zemlo99::ProgramInstance kInstance = {kDialogs};

const char* const kSpeeds[] = {"Slow", "Normal", "Fast"};

// The procedure gets no pointer of its own: the dialog is modal, so one is enough.
Setup* chosen = nullptr;

INT_PTR SetupProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_INITDIALOG) {
    for (const char* speed : kSpeeds)
      SendDlgItemMessageA(dialog, kIdSpeed, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(speed));
    SendDlgItemMessageA(dialog, kIdSpeed, CB_SETCURSEL, WPARAM(chosen->speed - 1), 0);
    SendDlgItemMessageA(dialog, kIdFullscreen, BM_SETCHECK,
                        chosen->fullscreen ? BST_CHECKED : BST_UNCHECKED, 0);
    return 1;
  }
  if (message != WM_COMMAND) return 0;
  const int id = int(wparam & 0xFFFF);
  if (id == IDOK) {
    chosen->fullscreen =
        SendDlgItemMessageA(dialog, kIdFullscreen, BM_GETCHECK, 0, 0) == BST_CHECKED;
    const LRESULT speed = SendDlgItemMessageA(dialog, kIdSpeed, CB_GETCURSEL, 0, 0);
    if (speed != CB_ERR) chosen->speed = int(speed) + 1;
    EndDialog(dialog, IDOK);
  } else if (id == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
  }
  return 1;
}

}  // namespace

bool ChooseSetup(Setup* setup) {
  chosen = setup;
  const INT_PTR result = DialogBoxParamA(&kInstance, kSetupDialog, nullptr, SetupProc, 0);
  chosen = nullptr;
  return result == IDOK;
}
