// native_window.h - what a window handle (HWND) points at, in every backend.
//
//   HWND h = &state->window;             // a dialog's handle
//   if (h->kind == WindowKind::Console) ...
//
// A handle names either the console's window or a dialog. The backend keeps
// its own widget or window pointer in `backend`.
#pragma once

#include "window.h"

namespace zemlo99 {

struct DialogState;

enum class WindowKind { Console, Dialog };

struct NativeWindow {
  WindowKind kind = WindowKind::Console;
  DialogState* dialog = nullptr;  // set for dialogs
  void* backend = nullptr;        // the backend's window object, if any
};

}  // namespace zemlo99
