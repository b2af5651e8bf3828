// info_scroller.h - the info text band: 600 x 190 pixels of the tall info
// picture drawn over the work surface at (20,98), faded over its top 16 and
// bottom 15 rows, with the colour key 0x00FF00FF showing what lies under it.
//
//   DrawInfoScroller(work, info, position);   // window row k = info row (position + k) % 2800
//
// Fade rows mix by the levels of FadeTable (fade_table.h), byte for byte the
// table's values, computed in place so that the rows vectorise.
//
// The caller guarantees a source of at least kInfoWidth x kInfoPeriod
// pixels (the pass refuses a smaller info picture), a target of at least
// 620 x 288 and a non-negative position. Reports nothing.
#pragma once

#include <cstdint>

#include "show_layout.h"
#include "surface.h"

// The window and the info picture are described in show_layout.h.
inline constexpr int32_t kTopFadeRows = 16;       // window rows 0..15
inline constexpr int32_t kBottomFadeStart = 175;  // window rows 175..189

void DrawInfoScroller(zemlo99::Surface& target, zemlo99::Surface& source, int32_t position);
