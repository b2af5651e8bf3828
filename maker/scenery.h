// scenery.h - the night scenery both full-screen pictures stand on: a starry sky, a
// striped setting sun on the horizon and a glowing perspective grid below it.
//
//   Picture c(640, 480);
//   DrawScenery(c, 306, true);       // horizon row, with the sun
//   DrawShowWindows(c);              // the framed scroller panel and animation box
#pragma once

#include <cstdint>

#include "canvas.h"

void DrawScenery(Picture& c, int32_t horizon, bool sun);
// The scroller's dark glass panel and the animation box's black plate, framed, at their
// places on the 640 x 480 screen: what any background needs to carry the show.
void DrawShowWindows(Picture& c);
// A glass plate: the scenery darkened towards colour, with a two-line glowing frame around it.
void DrawPlate(Picture& c, int32_t left, int32_t top, int32_t right, int32_t bottom,
               uint32_t colour, int opacity);
