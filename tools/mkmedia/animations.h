// animations.h - the intro's ten animation files: which effect, how long, how stored.
//
//   for (int i = 0; i < kAnimationCount; ++i)
//     Save(AnimationFileName(i), MakeAnimation(i));    // "1.anm" … "9.anm", "a.anm"
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int kAnimationCount = 10;

// The name the intro asks for: number i + 1 in lower-case hexadecimal.
std::string AnimationFileName(int index);
// The whole animation file; empty for an index out of range.
std::vector<uint8_t> MakeAnimation(int index);
