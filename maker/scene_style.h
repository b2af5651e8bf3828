// scene_style.h - the colours the pictures share, so the background, the info text and
// the loading screen agree. The places they are drawn at are the show's (show_layout.h).
//
//   const Area& r = kScrollerArea;
//   FillRect(bg, r.left, r.top, r.right, r.bottom, kPanelColour);
#pragma once

#include <cstdint>

#include "show_layout.h"

// The scroller panel of the background: the info text's edges are blended against it.
constexpr uint32_t kPanelColour = 0x0C0E2C;
// How much the panel covers the background under it, of 255.
constexpr int kPanelOpacity = 236;
// Frame colours around the panel and the animation box.
constexpr uint32_t kFrameLight = 0x7FE7FF;
constexpr uint32_t kFrameDark = 0x30206A;
