// window_order.cpp - SetWindowPos: the console's window belongs to the
// display backend, every other handle (dialogs, null) to the dialog backend.
#include "backend.h"

namespace zemlo99 {

bool SetWindowPos(HWND window, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
  if (window && window != HWND_TOPMOST && window->kind == WindowKind::Console) {
    return BackendConsoleSetWindowPos(window, insert_after, x, y, cx, cy, flags);
  }
  return BackendDialogSetWindowPos(window, insert_after, x, y, cx, cy, flags);
}

}  // namespace zemlo99
