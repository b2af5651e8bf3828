// effects.h - ten classic demo effects, each rendered as a loop of RGB frames.
//
//   Frames f = Plasma(100);      // 100 frames of kAnimationWidth x kAnimationHeight pixels
//
// Every effect is a function of the phase t = frame / count in [0, 1): all motion
// is periodic in it, so frame count would equal frame 0 and the loop shows no jump.
// Nothing random is drawn at run time; noise comes from fixed seeds.
#pragma once

#include <cstdint>

#include "effect_tools.h"

Frames Plasma(int32_t count);
Frames Tunnel(int32_t count);
Frames Rotozoomer(int32_t count);
Frames Fire(int32_t count);
Frames Starfield(int32_t count);
Frames Twister(int32_t count);
Frames Metaballs(int32_t count);
Frames Moire(int32_t count);
Frames VoxelLandscape(int32_t count);
Frames JuliaMorph(int32_t count);
