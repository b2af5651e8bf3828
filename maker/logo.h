// logo.h - the "ZEMLO 99" logo: slanted bold letters with a chrome gradient, a dark
// outline and a coloured glow.
//
//   DrawLogo(canvas, bold_font, 320, 12);   // centred on x = 320, top at y = 12
#pragma once

#include <cstdint>

#include "canvas.h"
#include "font.h"

void DrawLogo(Picture& c, const Font& bold, int32_t centre_x, int32_t top);
