// A coder's file on Windows: <windows.h> and every public header of the kit in one
// translation unit, compiled twice (WINDOWS_H_FIRST: <windows.h> before the kit's
// headers, else after them). The build fails if a kit name meets one of Win32's,
// as a declaration or as one of <windows.h>'s macros. The public headers come
// from kit_headers.h, which the build writes from the public list.
#ifdef WINDOWS_H_FIRST
#include <windows.h>
#endif

#include "kit_headers.h"

#ifndef WINDOWS_H_FIRST
#include <windows.h>
#endif

// What the coder writes beside it: the system's calls and the kit's side by side,
// Win32's constants (macros there) passed to both.
namespace {

zemlo99::INT_PTR KitProc(zemlo99::HWND dialog, zemlo99::UINT message, zemlo99::WPARAM wparam,
                         zemlo99::LPARAM) {
  if (message == WM_COMMAND && zemlo99::LowWord(wparam) == IDOK) {
    zemlo99::SendDlgItemMessageA(dialog, 1000, CB_SETCURSEL, 0, 0);
    return zemlo99::EndDialog(dialog, IDOK);
  }
  return FALSE;
}

INT_PTR CALLBACK SystemProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_COMMAND && LOWORD(wparam) == IDCANCEL) return EndDialog(dialog, IDCANCEL);
  return FALSE;
}

}  // namespace

int UseKitBesideWindows(zemlo99::Console& console, const zemlo99::ProgramInstance* dialogs) {
  zemlo99::SetWindowPos(console.Window(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  zemlo99::DialogBoxParamA(dialogs, 101, nullptr, KitProc, 0);
  DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(101), nullptr, SystemProc, 0);
  zemlo99::MessageBoxA(nullptr, "from the kit", "Error", MB_OK | MB_ICONERROR);
  return MessageBoxA(nullptr, "from the system", "Error", MB_OK | MB_ICONERROR);
}
