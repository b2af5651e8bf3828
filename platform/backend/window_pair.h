// window_pair.h - the windowed console and the debug screen's viewer: two
// windows that may come from different backends (on Windows SDL's console and
// the Win32 backend's GDI viewer) and are placed by one rule, here.
//
//   const PairedWindow console = {sdl_window, system_hwnd, OuterRect, MoveOuter, UsableArea};
//   WindowPairJoin(WindowPairRole::Console, console);   // places both once both are there
//   ...
//   WindowPairLeave(WindowPairRole::Console, sdl_window);
//
// The rule (PlaceSideBySide): when the desktop's usable area holds both outer
// rectangles side by side with kWindowPairGap pixels between them, the console
// goes left and the viewer right, the pair centred on the area and each window
// centred vertically; otherwise both stay where they were made. The console is
// kept on top of other windows, so stacking the viewer behind it would hide it.
// A full-screen console takes no part. Single-threaded, like the windows.
#pragma once

namespace zemlo99 {

struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
};

inline constexpr int kWindowPairGap = 16;  // pixels between the two windows, beyond their frames

// Where the console and the viewer go: their outer rectangles moved into
// `area` side by side. False (and nothing changed) when the area is too small.
bool PlaceSideBySide(const ScreenRect& area, ScreenRect& console, ScreenRect& viewer);

enum class WindowPairRole { Console, Viewer };

struct PairedWindow {
  void* window = nullptr;         // the backend's own window object
  void* system_window = nullptr;  // the system's handle (an HWND on Windows), or null
  // The outer rectangle, frame included; false when unknown.
  bool (*outer)(void* window, ScreenRect* rect) = nullptr;
  // Moves the window so that its outer rectangle starts at (x, y).
  void (*move_outer)(void* window, int x, int y) = nullptr;
  // The usable area of the desktop the window is on; only the console's is asked.
  bool (*usable_area)(void* window, ScreenRect* area) = nullptr;
};

// A window takes its role (replacing any earlier one) and, when the other role
// is filled too, both are placed.
void WindowPairJoin(WindowPairRole role, const PairedWindow& window);
// The window leaves its role, if it still holds it.
void WindowPairLeave(WindowPairRole role, void* window);
// The system's handle of the window in a role, or null: the viewer sends the
// keys typed into it to the console, so that they count there.
void* WindowPairSystemWindow(WindowPairRole role);

}  // namespace zemlo99
