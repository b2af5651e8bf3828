// window.h - the native window handle shared by the console and the dialog layer.
//
// A backend defines NativeWindow as it needs; callers only pass the handle on
// (for example to SetWindowPos to keep the console window on top).
#pragma once

struct NativeWindow;
using HWND = NativeWindow*;
