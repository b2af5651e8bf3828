// dialog.h - modal dialogs built from templates, message boxes, window order.
//
//   static const DialogControl kControls[] = {
//     {ControlKind::DefPushButton, 1, "Run", 141, 167, 50, 14, kStyleTabStop}, ...};
//   static const DialogTemplate kConfig = {101, "Configuration", 198, 194, "MS Sans Serif", 8,
//                                          kDialogMinimizeBox, kControls};
//   static const DialogTemplate* const kDialogs[] = {&kConfig};
//   static const ProgramInstance kInstance = {kDialogs};
//   INT_PTR r = DialogBoxParamA(&kInstance, 101, nullptr, ConfigProc, 0);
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
#pragma once

#include <cstdint>

#include "dialog_template.h"
#include "window.h"

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using INT_PTR = intptr_t;
using UINT = uint32_t;
using DLGPROC = INT_PTR (*)(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
using HINSTANCE = const ProgramInstance*;

// Messages.
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
// Notification codes, in the high 16 bits of WM_COMMAND's wparam.
inline constexpr int BN_CLICKED = 0;     // a button or check box was clicked
inline constexpr int CBN_SELCHANGE = 1;  // the visitor chose another entry of a list
inline constexpr LRESULT CB_ERR = -1;
inline constexpr LRESULT BST_UNCHECKED = 0;
inline constexpr LRESULT BST_CHECKED = 1;
inline constexpr LRESULT BST_INDETERMINATE = 2;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Message box styles (bits) and results.
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_ICONERROR = 0x10;

// Window order.
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline constexpr UINT SWP_NOSIZE = 0x1;
inline constexpr UINT SWP_NOMOVE = 0x2;

inline int LowWord(WPARAM w) { return static_cast<int>(w & 0xFFFF); }

INT_PTR DialogBoxParamA(HINSTANCE instance, int template_id, HWND owner, DLGPROC proc,
                        LPARAM param);
bool EndDialog(HWND dialog, INT_PTR result);
LRESULT SendDlgItemMessageA(HWND dialog, int control_id, UINT message, WPARAM wparam,
                            LPARAM lparam);
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);  // returns IDOK
bool SetWindowPos(HWND window, HWND insert_after, int x, int y, int cx, int cy, UINT flags);
