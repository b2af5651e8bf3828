// window_pair.cpp - the placement of the windowed console and the debug
// screen's viewer (backend/window_pair.h), for every backend that has them.
#include "window_pair.h"

#include <algorithm>

namespace zemlo99 {

namespace {

// Index 0 holds the console, 1 the viewer. A null window marks an empty slot, which PlaceBoth
// takes as not joined.
PairedWindow g_windows[2];

PairedWindow& Slot(WindowPairRole role) {
  return g_windows[role == WindowPairRole::Console ? 0 : 1];
}

void PlaceBoth() {
  const PairedWindow& console = Slot(WindowPairRole::Console);
  const PairedWindow& viewer = Slot(WindowPairRole::Viewer);
  if (!console.window || !viewer.window || !console.usable_area) return;
  // PlaceSideBySide stands last in the chain because it needs the sizes that outer fills in. A
  // failure at any step leaves both windows where they are.
  ScreenRect area, c, v;
  if (!console.usable_area(console.window, &area) || !console.outer(console.window, &c) ||
      !viewer.outer(viewer.window, &v) || !PlaceSideBySide(area, c, v))
    return;
  console.move_outer(console.window, c.x, c.y);
  viewer.move_outer(viewer.window, v.x, v.y);
}

}  // namespace

bool PlaceSideBySide(const ScreenRect& area, ScreenRect& console, ScreenRect& viewer) {
  // The pair is centred as one block: were the gap 20, widths 800 and 700 in an area of 1920 from
  // x = 0 give total 1520, console.x 200 and viewer.x 1020.
  const int total = console.w + kWindowPairGap + viewer.w;
  if (total > area.w || std::max(console.h, viewer.h) > area.h) return false;
  console.x = area.x + (area.w - total) / 2;
  console.y = area.y + (area.h - console.h) / 2;
  viewer.x = console.x + console.w + kWindowPairGap;
  viewer.y = area.y + (area.h - viewer.h) / 2;
  return true;
}

void WindowPairJoin(WindowPairRole role, const PairedWindow& window) {
  Slot(role) = window;
  PlaceBoth();
}

void WindowPairLeave(WindowPairRole role, void* window) {
  // A handle that no longer holds the slot clears nothing, so a newer window stays joined.
  if (Slot(role).window == window) Slot(role) = PairedWindow{};
}

void* WindowPairSystemWindow(WindowPairRole role) { return Slot(role).system_window; }

}  // namespace zemlo99
