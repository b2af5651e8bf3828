// The one placement rule of the windowed console and the debug screen's
// viewer (window_pair.h), and the pair's bookkeeping with fake windows.
#include "window_pair.h"

#include <gtest/gtest.h>

using namespace zemlo99;

namespace {

// When placed is false, console_at and viewer_at go unread, so the refusal rows leave them empty.
struct PlaceCase {
  const char* what;
  ScreenRect area, console, viewer;
  bool placed;
  ScreenRect console_at, viewer_at;  // when placed
};

// The expected numbers centre the pair across the area with 16 pixels between the windows, and
// centre each window by its own height, rounding down. On the wide desktop, (1600 - 646 - 16 -
// 648) / 2 = 145 and 145 + 646 + 16 = 807; (900 - 509) / 2 gives 195.
TEST(WindowPair, SideBySideWhenTheAreaHoldsBoth) {
  const PlaceCase cases[] = {
      {"wide desktop",
       {0, 0, 1600, 900},
       {5, 5, 646, 509},
       {9, 9, 648, 431},
       true,
       {145, 195, 646, 509},
       {807, 234, 648, 431}},
      {"usable area off the origin (a panel)",
       {0, 30, 1600, 870},
       {0, 0, 640, 480},
       {0, 0, 640, 400},
       true,
       {152, 225, 640, 480},
       {808, 265, 640, 400}},
      {"exactly wide enough",
       {0, 0, 1296, 480},
       {0, 0, 640, 480},
       {0, 0, 640, 400},
       true,
       {0, 0, 640, 480},
       {656, 40, 640, 400}},
      {"one pixel too narrow",
       {0, 0, 1295, 900},
       {1, 2, 640, 480},
       {3, 4, 640, 400},
       false,
       {},
       {}},
      {"too low for the console",
       {0, 0, 1600, 479},
       {1, 2, 640, 480},
       {3, 4, 640, 400},
       false,
       {},
       {}},
      {"too low for the viewer",
       {0, 0, 1600, 481},
       {1, 2, 640, 480},
       {3, 4, 640, 500},
       false,
       {},
       {}},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenRect console = c.console, viewer = c.viewer;
    ASSERT_EQ(PlaceSideBySide(c.area, console, viewer), c.placed);
    // A refused placement must leave both rectangles as they came in, so the input itself is
    // expected then.
    const ScreenRect want_console = c.placed ? c.console_at : c.console;
    const ScreenRect want_viewer = c.placed ? c.viewer_at : c.viewer;
    EXPECT_EQ(console.x, want_console.x);
    EXPECT_EQ(console.y, want_console.y);
    EXPECT_EQ(viewer.x, want_viewer.x);
    EXPECT_EQ(viewer.y, want_viewer.y);
    // Placing may move a window but not resize it.
    EXPECT_EQ(console.w, c.console.w);
    EXPECT_EQ(viewer.h, c.viewer.h);
  }
}

// Reaches the pair as an untyped pointer, which the callbacks below cast back; moves counts the
// placements.
struct Fake {
  ScreenRect rect;
  int moves = 0;
};

bool FakeOuter(void* w, ScreenRect* r) {
  *r = static_cast<Fake*>(w)->rect;
  return true;
}
// Stores the new position in rect, so FakeOuter reports the moved window from then on.
void FakeMove(void* w, int x, int y) {
  auto* f = static_cast<Fake*>(w);
  f->rect.x = x;
  f->rect.y = y;
  ++f->moves;
}
// Wide enough for both fakes, which need 640 + 16 + 640 = 1296 pixels.
bool FakeArea(void*, ScreenRect* r) {
  *r = {0, 0, 1600, 900};
  return true;
}

// Whichever window comes second, both are placed then; a window that left is
// no longer placed or asked for its handle.
TEST(WindowPair, PlacesBothOnceBothAreThere) {
  Fake console{{0, 0, 640, 480}, 0}, viewer{{0, 0, 640, 400}, 0};
  int handle = 0;
  // With no console there yet, the viewer must stay where it is.
  WindowPairJoin(WindowPairRole::Viewer, {&viewer, nullptr, FakeOuter, FakeMove, nullptr});
  EXPECT_EQ(viewer.moves, 0);
  WindowPairJoin(WindowPairRole::Console, {&console, &handle, FakeOuter, FakeMove, FakeArea});
  EXPECT_EQ(console.moves, 1);
  EXPECT_EQ(viewer.moves, 1);
  EXPECT_LE(console.rect.x + console.rect.w, viewer.rect.x);
  EXPECT_EQ(WindowPairSystemWindow(WindowPairRole::Console), &handle);

  // Leaving takes both the role and the window that holds it; a mismatch must not drop the
  // console.
  WindowPairLeave(WindowPairRole::Console, &viewer);  // not the console: nothing happens
  EXPECT_EQ(WindowPairSystemWindow(WindowPairRole::Console), &handle);
  WindowPairLeave(WindowPairRole::Console, &console);
  EXPECT_EQ(WindowPairSystemWindow(WindowPairRole::Console), nullptr);
  // The viewer joins again with the console gone, so its count stays at the 1 from the first
  // placement.
  WindowPairJoin(WindowPairRole::Viewer, {&viewer, nullptr, FakeOuter, FakeMove, nullptr});
  EXPECT_EQ(viewer.moves, 1);
  // The pair's state outlives this test, while the fakes are locals, so the viewer must leave
  // before they go.
  WindowPairLeave(WindowPairRole::Viewer, &viewer);
}

}  // namespace
