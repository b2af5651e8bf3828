// animations.cpp - the list of animations and their encoding with the project's encoder.
#include "animations.h"

#include <cstdio>

#include "anm_encoder.h"
#include "effects.h"

namespace {

struct Animation {
  Frames (*effect)(int32_t count);
  int32_t frames;  // at 25 a second: 50 … 150 is 2 … 6 seconds
  bool rle;        // run-length luma pays off on large flat areas
};

constexpr Animation kAnimations[kAnimationCount] = {
    {Plasma, 100, false},   {Tunnel, 125, false},   {Rotozoomer, 150, false}, {Fire, 100, true},
    {Starfield, 75, true},  {Twister, 100, true},   {Metaballs, 125, true},   {Moire, 50, false},
    {VoxelLandscape, 150, false}, {JuliaMorph, 125, false},
};

}  // namespace

std::string AnimationFileName(int index) {
  char name[16];
  std::snprintf(name, sizeof name, "%x.anm", index + 1);
  return name;
}

std::vector<uint8_t> MakeAnimation(int index) {
  if (index < 0 || index >= kAnimationCount) return {};
  const Animation& a = kAnimations[index];
  return EncodeAnimation(a.effect(a.frames), kAnimWidth, kAnimHeight, a.rle);
}
