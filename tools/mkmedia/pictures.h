// pictures.h - the intro's three pictures, drawn in code.
//
//   Picture bg = MakeBackground();     // 640 x 480; empty when a font cannot be opened
//   Picture info = MakeInfoText();     // 600 x 2800, kInfoColourKey wherever the background shows
//   Picture loading = MakeLoadingScreen();
//   Picture own = MakeLoadingScreenFrom(my_background);   // veiled, with a word on loading
#pragma once

#include "canvas.h"

Picture MakeLoadingScreen();
// A 640 x 480 background under a dark veil, "loading, please wait…" in the middle.
Picture MakeLoadingScreenFrom(const Picture& background);
Picture MakeBackground();
Picture MakeInfoText();
