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
#pragma once

#include <cstdint>

#include "dialog_template.h"
#include "window.h"

namespace zemlo99 {

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using INT_PTR = intptr_t;
using UINT = uint32_t;
using DLGPROC = INT_PTR (*)(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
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

inline int LowWord(WPARAM w) { return static_cast<int>(w & 0xFFFF); }

INT_PTR DialogBoxParamA(HINSTANCE instance, int template_id, HWND owner, DLGPROC proc,
                        LPARAM param);
bool EndDialog(HWND dialog, INT_PTR result);
LRESULT SendDlgItemMessageA(HWND dialog, int control_id, UINT message, WPARAM wparam,
                            LPARAM lparam);
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);  // returns IDOK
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
