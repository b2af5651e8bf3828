// scene_style.h - the colours the pictures share, so the background, the info text and
// the loading screen agree, and the show's places (show_layout.h) by the names the
// generator draws with.
//
//   FillRect(bg, kScroller.left, kScroller.top, kScroller.right, kScroller.bottom, kPanelColour);
#pragma once

#include <cstdint>

#include "show_layout.h"

using Rect = Area;  // right and bottom exclusive

// The window the info text scrolls through, and the box the animations play in.
constexpr Rect kScroller = kScrollerArea;
constexpr Rect kAnimBox = kAnimationBoxArea;

// The info picture: as wide as the window, one full period of the scroll tall.
constexpr int32_t kInfoHeight = kInfoPeriod;
constexpr uint32_t kColourKey = kInfoColourKey;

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
