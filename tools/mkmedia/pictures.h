// pictures.h - the intro's three pictures, drawn in code.
//
//   Canvas bg = MakeBackground();     // 640 x 480; empty when a font cannot be opened
//   Canvas info = MakeInfoText();     // 600 x 2800, kColourKey wherever the background shows
//   Canvas loading = MakeLoadingScreen();
#pragma once

#include "canvas.h"

Canvas MakeLoadingScreen();
Canvas MakeBackground();
Canvas MakeInfoText();
