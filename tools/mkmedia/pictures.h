// pictures.h - the intro's three pictures, drawn in code.
//
//   Canvas bg = MakeBackground();     // 640 x 480; empty when a font cannot be opened
//   Canvas info = MakeInfoText();     // 600 x 2800, kInfoColourKey wherever the background shows
//   Canvas loading = MakeLoadingScreen();
//   Canvas own = MakeLoadingScreenFrom(my_background);   // veiled, with a word on loading
#pragma once

#include "canvas.h"

Canvas MakeLoadingScreen();
// A 640 x 480 background under a dark veil, "loading, please wait…" in the middle.
Canvas MakeLoadingScreenFrom(const Canvas& background);
Canvas MakeBackground();
Canvas MakeInfoText();
