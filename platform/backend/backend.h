// backend.h - what a platform backend must define: the contract between the
// core (platform/*.cpp) and the backends (platform/sdl, platform/fltk,
// platform/headless, ...). Programs never include this; they use the public
// headers in platform/.
//
//   // platform/mybackend/console_mine.cpp
//   #include "backend.h"
//   struct ConsoleBackend { NativeWindow window; ... };
//   ConsoleBackend* BackendConsoleOpen(const char* title, int32_t w, int32_t h, bool fullscreen)
//   {...}
//
// A program links one backend for each of two roles, chosen at link time:
//
// - The display and sound role (SDL, headless, web): the Backend* console
//   hooks below, PlatformClockSeconds (timer.h), the text screen
//   (text_screen.h: TextScreenOpen, TextScreenRefresh, TextScreenClose) and
//   an audio device (audio_device.h) under the core's music session, which
//   implements the music calls (music.h: FSOUND_*, FMUSIC_*) for every backend.
// - The dialog role (FLTK, headless, web, native Win32 dialogs):
//   DialogBoxParamA and MessageBoxA (dialog.h) on top of DialogState
//   (dialog_state.h), and the BackendReportError and BackendDialogSetWindowPos
//   hooks below.
//
// One backend may fill both roles (headless and web do). On Windows the text
// screen comes with the dialog role (platform/win32 draws it with GDI), as
// SDL2_ttf is not built there.
// The core defines everything else: Console, Surface, Timer, Error,
// SetWindowPos, EndDialog, SendDlgItemMessageA, TextScreenDump.
//
// Error style: the hooks return values (null, false); a backend never throws
// and never prints except through the log hook (log.h). Fatal conditions are
// raised by the core through RaiseError (error.h).
#pragma once

#include <cstdint>

#include "dialog.h"
#include "native_window.h"

namespace zemlo99 {

// --- display and sound role: the console ----------------------------------
// The backend's console object; it holds a NativeWindow whose handle
// BackendConsoleWindow returns (kind WindowKind::Console, backend = the object).
struct ConsoleBackend;

// Opens the console's window (or its headless stand-in); null on failure, after
// a log line saying why.
ConsoleBackend* BackendConsoleOpen(const char* title, int32_t width, int32_t height,
                                   bool fullscreen);
// Shows width x height packed 0x00RRGGBB pixels. May raise a quit (RaiseQuit, error.h)
// when the user asked to leave.
void BackendConsolePresent(ConsoleBackend* backend, const uint32_t* pixels, int32_t width,
                           int32_t height);
// 1 once per key press that arrived since the last call. May raise a quit.
int32_t BackendConsoleKey(ConsoleBackend* backend);
// The display's depth in bits.
int32_t BackendConsoleBits(ConsoleBackend* backend);
HWND BackendConsoleWindow(ConsoleBackend* backend);
void BackendConsoleClose(ConsoleBackend* backend);
// SetWindowPos for a handle of kind WindowKind::Console (HWND_TOPMOST: keep it on top).
bool BackendConsoleSetWindowPos(HWND window, HWND insert_after, int x, int y, int cx, int cy,
                                UINT flags);

// --- dialog role -----------------------------------------------------------
// Error::Report: shows the message to the user (a message box with caption
// "Error"), or writes it to the error log where nothing can be shown.
void BackendReportError(const char* message);
// SetWindowPos for every other handle: dialogs, and null.
bool BackendDialogSetWindowPos(HWND window, HWND insert_after, int x, int y, int cx, int cy,
                               UINT flags);

}  // namespace zemlo99
