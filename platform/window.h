// window.h - the native window handle shared by the console and the dialog layer.
//
// What the handle points at is the layer's own, one type for every backend
// (backend/native_window.h); callers only pass the handle on (for example to
// SetWindowPos to keep the console window on top).
#pragma once

namespace zemlo99 {

struct NativeWindow;
using HWND = NativeWindow*;

}  // namespace zemlo99
