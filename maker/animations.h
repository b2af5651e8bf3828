// animations.h - the intro's ten animation files: which effect, how long, how stored.
//
//   for (int i = 0; i < kAnimationCount; ++i)
//     Save(AnimationFileName(i), MakeAnimation(i));    // "1.anm" … "9.anm", "a.anm"
//   const AnimationSpec& spec = Animations()[3];        // the fire: 100 frames, rle
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "effect_tools.h"
#include "show_layout.h"

struct AnimationSpec {
  const char* effect_name;
  Frames (*effect)(int32_t count);
  int32_t frames;  // at 25 a second: 50 … 150 is 2 … 6 seconds
  bool rle;        // run-length luma pays off on large flat areas
};

// In file order: Animations()[0] is 1.anm.
std::span<const AnimationSpec> Animations();
// The whole animation file; empty for an index out of range.
std::vector<uint8_t> MakeAnimation(int index);
