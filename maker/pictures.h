// pictures.h - the intro's three pictures, drawn in code.
//
//   Picture bg = MakeBackground(fonts);     // 640 x 480; empty when a font cannot be opened
//   Picture info = MakeInfoText(fonts);     // 600 x 2800, kInfoColourKey where the background
//   shows Picture loading = MakeLoadingScreen(fonts); Picture own =
//   MakeLoadingScreenFrom(my_background, fonts);   // veiled, a word on loading
#pragma once

#include "canvas.h"
#include "show_fonts.h"

Picture MakeLoadingScreen(const ShowFonts& fonts);
// A 640 x 480 background under a dark veil, "loading, please wait…" in the middle.
Picture MakeLoadingScreenFrom(const Picture& background, const ShowFonts& fonts);
Picture MakeBackground(const ShowFonts& fonts);
Picture MakeInfoText(const ShowFonts& fonts);
