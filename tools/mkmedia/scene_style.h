// scene_style.h - where the intro draws on the 640 x 480 screen, and the colours the
// pictures share, so the background, the info text and the loading screen agree.
//
//   FillRect(bg, kScroller.left, kScroller.top, kScroller.right, kScroller.bottom, kPanelColour);
#pragma once

#include <cstdint>

struct Rect {
  int32_t left, top, right, bottom;  // right and bottom exclusive
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
};

constexpr int32_t kScreenWidth = 640;
constexpr int32_t kScreenHeight = 480;

// The window the info text scrolls through, and the box the animations play in.
constexpr Rect kScroller{20, 98, 620, 288};
constexpr Rect kAnimBox{413, 324, 605, 452};

// The info picture: as wide as the window, one full period of the scroll tall.
constexpr int32_t kInfoWidth = 600;
constexpr int32_t kInfoHeight = 2800;
// Where the info picture shows the background; 24-bit Targa loads it as exactly this.
constexpr uint32_t kColourKey = 0x00FF00FF;

// The scroller panel of the background: the info text's edges are blended against it.
constexpr uint32_t kPanelColour = 0x0C0E2C;
// How much the panel covers the background under it, of 255.
constexpr int kPanelOpacity = 236;
// Frame colours around the panel and the animation box.
constexpr uint32_t kFrameLight = 0x7FE7FF;
constexpr uint32_t kFrameDark = 0x30206A;

// The invitation's basic facts, shown on all three pictures.
constexpr const char* kTitle = "ZEMLO 99";
constexpr const char* kDates = "20 \u2013 22 August 1999";
constexpr const char* kPlace = "The Old Grain Hall \u00b7 Trellum";
