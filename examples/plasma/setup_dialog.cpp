// setup_dialog.cpp - the dialog's template and procedure.
#include "setup_dialog.h"

#include <zemlo99/dialog.h>
#include <zemlo99/dialog_template.h>

// The dialog service's Win32-style names live in namespace zemlo99, where they never meet
// <windows.h>'s.
using zemlo99::BM_GETCHECK;
using zemlo99::BM_SETCHECK;
using zemlo99::BST_CHECKED;
using zemlo99::BST_UNCHECKED;
using zemlo99::CB_ADDSTRING;
using zemlo99::CB_ERR;
using zemlo99::CB_GETCURSEL;
using zemlo99::CB_SETCURSEL;
using zemlo99::HWND;
using zemlo99::IDCANCEL;
using zemlo99::IDOK;
using zemlo99::INT_PTR;
using zemlo99::LPARAM;
using zemlo99::LRESULT;
using zemlo99::UINT;
using zemlo99::WM_COMMAND;
using zemlo99::WM_INITDIALOG;
using zemlo99::WPARAM;

namespace {

// ChooseSetup asks for the dialog by this number, so the template and the call must share it.
constexpr int kSetupDialog = 101;
// The control numbers tie the template to the messages SetupProc sends; both sides use these
// constants.
constexpr int kIdFullscreen = 1001;
constexpr int kIdSpeed = 1002;

using zemlo99::ControlKind;
constexpr uint32_t kTab = zemlo99::kStyleTabStop;

// The buttons carry IDOK and IDCANCEL as their ids, and SetupProc tells Start from Quit by them.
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

// The order matters: a row's index plus 1 is the speed, which RunIntro multiplies the phase by and
// uses to look up the speed's name.
const char* const kSpeeds[] = {"Slow", "Normal", "Fast"};

// The procedure gets no pointer of its own: the dialog is modal, so one is enough.
Setup* chosen = nullptr;

// Fills the controls from the set-up when the dialog starts and reads them back when Start is
// pressed. It returns 1 for the messages it handles and 0 for the rest.
INT_PTR SetupProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_INITDIALOG) {
    for (const char* speed : kSpeeds)
      zemlo99::SendDlgItemMessageA(dialog, kIdSpeed, CB_ADDSTRING, 0,
                                   reinterpret_cast<LPARAM>(speed));
    // The rows must be in the list before one can be selected. Speeds count from 1 and rows from
    // 0, so speed 2 selects row 1, Normal.
    zemlo99::SendDlgItemMessageA(dialog, kIdSpeed, CB_SETCURSEL, WPARAM(chosen->speed - 1), 0);
    zemlo99::SendDlgItemMessageA(dialog, kIdFullscreen, BM_SETCHECK,
                                 chosen->fullscreen ? BST_CHECKED : BST_UNCHECKED, 0);
    return 1;
  }
  if (message != WM_COMMAND) return 0;
  // The low 16 bits of wparam hold the control's id; the bits above carry the notification code
  // and would spoil the comparison.
  const int id = int(wparam & 0xFFFF);
  if (id == IDOK) {
    // The controls are read before EndDialog, while the dialog still exists.
    chosen->fullscreen =
        zemlo99::SendDlgItemMessageA(dialog, kIdFullscreen, BM_GETCHECK, 0, 0) == BST_CHECKED;
    const LRESULT speed = zemlo99::SendDlgItemMessageA(dialog, kIdSpeed, CB_GETCURSEL, 0, 0);
    // With no row selected the speed keeps the value it came in with.
    if (speed != CB_ERR) chosen->speed = int(speed) + 1;
    zemlo99::EndDialog(dialog, IDOK);
  } else if (id == IDCANCEL) {
    // Quit ends the dialog without touching the caller's set-up.
    zemlo99::EndDialog(dialog, IDCANCEL);
  }
  return 1;
}

}  // namespace

// The set-up passed in supplies the starting values and receives the choice. The pointer is set
// before the dialog runs, because SetupProc reads it on the first message, and cleared once the
// dialog has ended. Any result but IDOK counts as leaving, and RunIntro then returns without
// opening the console.
bool ChooseSetup(Setup* setup) {
  chosen = setup;
  const INT_PTR result = zemlo99::DialogBoxParamA(&kInstance, kSetupDialog, nullptr, SetupProc, 0);
  chosen = nullptr;
  return result == IDOK;
}
