// plasma.h - the plasma, drawn into the picture's holes.
//
//   DrawPlasma(console.Pixels(), backdrop_pixels, phase);   // 640 x 480 each
//
// Integer arithmetic only, so every build and every system draws the same
// pixels for the same phase (the tests compare a captured frame).
#pragma once

#include <cstdint>

// Writes the plasma at `phase` into `screen` wherever `backdrop` holds the key
// colour, and the backdrop everywhere else.
void DrawPlasma(uint32_t* screen, const uint32_t* backdrop, int phase);
