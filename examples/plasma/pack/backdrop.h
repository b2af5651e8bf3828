// backdrop.h - the intro's picture, drawn in code: a dusk sky over a chequered
// floor, a ring with a round hole of the key colour where the plasma will show.
//
//   std::vector<uint8_t> tga = DrawBackdrop();   // a 640 x 480 24-bit Targa file
#pragma once

#include <cstdint>
#include <vector>

std::vector<uint8_t> DrawBackdrop();
