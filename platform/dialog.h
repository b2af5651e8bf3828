// dialog.h - modal dialogs built from templates, message boxes, window order.
//
//   static const zemlo99::DialogControl kControls[] = {
//     {zemlo99::ControlKind::DefPushButton, 1, "Run", 141, 167, 50, 14,
//      zemlo99::kStyleTabStop}, ...};
//   static const zemlo99::DialogTemplate kConfig = {101, "Configuration", 198, 194,
//                                                   "MS Sans Serif", 8,
//                                                   zemlo99::kDialogMinimizeBox, kControls};
//   static const zemlo99::DialogTemplate* const kDialogs[] = {&kConfig};
//   static const zemlo99::ProgramInstance kInstance = {kDialogs};
//   zemlo99::INT_PTR r = zemlo99::DialogBoxParamA(&kInstance, 101, nullptr, ConfigProc, 0);
//
// The dialog procedure receives WM_INITDIALOG once, then WM_COMMAND with the
// control id in the low 16 bits of wparam for every button press (Escape and
// the close box send IDCANCEL) and, with CBN_SELCHANGE in the high 16 bits,
// for every new choice in a list. It reads and sets controls through
// SendDlgItemMessageA and ends the dialog with EndDialog, whose result
// DialogBoxParamA returns. Positions and sizes are dialog units; a backend that
// draws the dialog turns them into pixels by the font it really draws, widened
// until every label fits (backend/dialog_units.h). Results are values; nothing
// throws. Every backend keeps the same control state (dialog_state.cpp); the
// headless one shows nothing and lets a script press buttons (headless.h). The
// templates themselves are plain types (dialog_template.h).
/// @file
/// Modal dialogs built from templates, message boxes and window order, in the Win32 style.
#pragma once

#include <cstdint>

#include "dialog_template.h"
#include "window.h"

namespace zemlo99 {

/// A message's first parameter (WM_COMMAND: control id low, notification high).
using WPARAM = uintptr_t;
/// A message's second parameter (CB_ADDSTRING: the text; WM_INITDIALOG: the param).
using LPARAM = intptr_t;
/// What SendDlgItemMessageA answers.
using LRESULT = intptr_t;
/// A dialog's result, and a dialog procedure's.
using INT_PTR = intptr_t;
/// A message number or a set of style bits.
using UINT = uint32_t;
/// A dialog procedure: called with the dialog, the message and its parameters on
/// the thread that called DialogBoxParamA; its result is not used.
using DLGPROC = INT_PTR (*)(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
/// The program's instance, where DialogBoxParamA finds its templates.
using HINSTANCE = const ProgramInstance*;

// <windows.h> defines the constants below as macros of the same values (HWND_TOPMOST as
// the system's handle). They are set aside while the layer declares its own, so that the
// two headers meet in one file in either order; there, the bare names are the macros.
#pragma push_macro("WM_INITDIALOG")
#pragma push_macro("WM_COMMAND")
#pragma push_macro("CB_ADDSTRING")
#pragma push_macro("CB_GETCURSEL")
#pragma push_macro("CB_RESETCONTENT")
#pragma push_macro("CB_SETCURSEL")
#pragma push_macro("BM_GETCHECK")
#pragma push_macro("BM_SETCHECK")
#pragma push_macro("BN_CLICKED")
#pragma push_macro("CBN_SELCHANGE")
#pragma push_macro("CB_ERR")
#pragma push_macro("BST_UNCHECKED")
#pragma push_macro("BST_CHECKED")
#pragma push_macro("BST_INDETERMINATE")
#pragma push_macro("IDOK")
#pragma push_macro("IDCANCEL")
#pragma push_macro("MB_OK")
#pragma push_macro("MB_ICONERROR")
#pragma push_macro("HWND_TOPMOST")
#pragma push_macro("SWP_NOSIZE")
#pragma push_macro("SWP_NOMOVE")
#undef WM_INITDIALOG
#undef WM_COMMAND
#undef CB_ADDSTRING
#undef CB_GETCURSEL
#undef CB_RESETCONTENT
#undef CB_SETCURSEL
#undef BM_GETCHECK
#undef BM_SETCHECK
#undef BN_CLICKED
#undef CBN_SELCHANGE
#undef CB_ERR
#undef BST_UNCHECKED
#undef BST_CHECKED
#undef BST_INDETERMINATE
#undef IDOK
#undef IDCANCEL
#undef MB_OK
#undef MB_ICONERROR
#undef HWND_TOPMOST
#undef SWP_NOSIZE
#undef SWP_NOMOVE

// Messages.
/// Sent once when the dialog is made, before it shows; lparam is DialogBoxParamA's param.
inline constexpr UINT WM_INITDIALOG = 0x0110;
/// Sent for a button press or a list choice: control id in the low 16 bits of
/// wparam, the notification in the high 16 bits.
inline constexpr UINT WM_COMMAND = 0x0111;
/// Appends the text lparam points at (copied) to a list; answers its index, CB_ERR for null.
inline constexpr UINT CB_ADDSTRING = 0x0143;
/// Answers a list's chosen index, CB_ERR for none.
inline constexpr UINT CB_GETCURSEL = 0x0147;
/// Empties a list and clears its choice.
inline constexpr UINT CB_RESETCONTENT = 0x014B;
/// Chooses index wparam of a list and answers it; an index outside the list
/// clears the choice and answers CB_ERR.
inline constexpr UINT CB_SETCURSEL = 0x014E;
/// Answers a check box's state: BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
inline constexpr UINT BM_GETCHECK = 0x00F0;
/// Sets a check box's state to wparam (a two-state box: any nonzero checks it).
inline constexpr UINT BM_SETCHECK = 0x00F1;
// Notification codes, in the high 16 bits of WM_COMMAND's wparam.
/// Notification: a button or check box was clicked.
inline constexpr int BN_CLICKED = 0;
/// Notification: the visitor chose another entry of a list.
inline constexpr int CBN_SELCHANGE = 1;
/// A list's answer for no entry or a failed call.
inline constexpr LRESULT CB_ERR = -1;
/// Check box state: clear.
inline constexpr LRESULT BST_UNCHECKED = 0;
/// Check box state: checked.
inline constexpr LRESULT BST_CHECKED = 1;
/// Check box state: neither (three-state boxes only).
inline constexpr LRESULT BST_INDETERMINATE = 2;

/// The id of the OK button, and what MessageBoxA returns.
inline constexpr int IDOK = 1;
/// The id of the Cancel button, which Escape and the close box press.
inline constexpr int IDCANCEL = 2;

// Message box styles (bits) and results.
/// Message box style: an OK button alone.
inline constexpr UINT MB_OK = 0x0;
/// Message box style: the error icon.
inline constexpr UINT MB_ICONERROR = 0x10;

// Window order.
/// SetWindowPos's insert_after for "above every other window".
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
/// SetWindowPos flag: keep the window's size.
inline constexpr UINT SWP_NOSIZE = 0x1;
/// SetWindowPos flag: keep the window's place.
inline constexpr UINT SWP_NOMOVE = 0x2;

#pragma pop_macro("WM_INITDIALOG")
#pragma pop_macro("WM_COMMAND")
#pragma pop_macro("CB_ADDSTRING")
#pragma pop_macro("CB_GETCURSEL")
#pragma pop_macro("CB_RESETCONTENT")
#pragma pop_macro("CB_SETCURSEL")
#pragma pop_macro("BM_GETCHECK")
#pragma pop_macro("BM_SETCHECK")
#pragma pop_macro("BN_CLICKED")
#pragma pop_macro("CBN_SELCHANGE")
#pragma pop_macro("CB_ERR")
#pragma pop_macro("BST_UNCHECKED")
#pragma pop_macro("BST_CHECKED")
#pragma pop_macro("BST_INDETERMINATE")
#pragma pop_macro("IDOK")
#pragma pop_macro("IDCANCEL")
#pragma pop_macro("MB_OK")
#pragma pop_macro("MB_ICONERROR")
#pragma pop_macro("HWND_TOPMOST")
#pragma pop_macro("SWP_NOSIZE")
#pragma pop_macro("SWP_NOMOVE")

/// The low 16 bits of w: WM_COMMAND's control id.
inline int LowWord(WPARAM w) { return static_cast<int>(w & 0xFFFF); }

/// Shows the dialog of template template_id from instance, modal, and runs it:
/// proc gets WM_INITDIALOG (with param) and then a WM_COMMAND for each press
/// and choice, until it calls EndDialog. Blocks the calling thread (the main
/// thread) meanwhile. Returns the result given to EndDialog, or -1 when there is
/// no such template or the dialog cannot be shown. owner may be null.
INT_PTR DialogBoxParamA(HINSTANCE instance, int template_id, HWND owner, DLGPROC proc,
                        LPARAM param);
/// Ends the running dialog: DialogBoxParamA returns result once proc returns.
/// False when dialog is not a running dialog.
bool EndDialog(HWND dialog, INT_PTR result);
/// Sends message with its parameters to control control_id of dialog, a list or
/// a check box (see the CB_ and BM_ messages), and returns the control's answer;
/// 0 for any other control, message or id.
LRESULT SendDlgItemMessageA(HWND dialog, int control_id, UINT message, WPARAM wparam,
                            LPARAM lparam);
/// Shows text under caption in a modal message box with an OK button (type: MB_
/// bits) and waits for it; the headless backend records it and logs it as an
/// error instead. Returns IDOK. owner may be null.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
/// Changes a window's place, size or order as Win32 does: the console's window
/// or a dialog; HWND_TOPMOST as insert_after keeps it above the others, and
/// SWP_NOMOVE and SWP_NOSIZE keep its place and size. False when the window
/// cannot be changed.
bool SetWindowPos(HWND window, HWND insert_after, int x, int y, int cx, int cy, UINT flags);

#ifdef _WIN32
// Where <windows.h> is included, its HWND_TOPMOST (a handle of the system's type) orders
// the layer's windows as the layer's own does.
template <typename SystemWindow>
bool SetWindowPos(HWND window, SystemWindow* insert_after, int x, int y, int cx, int cy,
                  UINT flags) {
  return SetWindowPos(window, reinterpret_cast<HWND>(insert_after), x, y, cx, cy, flags);
}
#endif

}  // namespace zemlo99
