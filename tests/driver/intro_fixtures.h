// intro_fixtures.h - the media of a whole intro run made in code for the
// driver's and the capture tool's tests: a 4-channel MOD, a raw archive, the
// intro's pictures and animations, and the debug screen's log lines.
//
//   TempWorkDir dir;                                  // chdir into a fresh folder
//   WriteArchive("zemlo99.ks", IntroMedia());
//   WriteFileBytes("data/1.anm", fixtures::AnimFile(96, 72, 1, {fixtures::SolidFrame(96, 72, 3, 32,
//   32)}));
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "anim_fixtures.h"
#include "targa_fixtures.h"
#include "test_files.h"

// A tiny valid 4-channel ("M.K.") module: one pattern, one looping sample.
Bytes Module();

// An archive holding the entries stored raw, in order.
void WriteArchive(const std::string& path,
                  const std::vector<std::pair<std::string, Bytes>>& entries);

// The media of a whole run: 640x480 loading and background pictures, a
// 600x2800 info picture, ten two-frame 96x72 animations and the module.
// Both frames of animation i (0..9) have luma i + 3; frame 0 has Cr and Cb
// 32 and 32, frame 1 48 and 16.
std::vector<std::pair<std::string, Bytes>> IntroMedia();
inline constexpr uint32_t kLoadingColour = 0x102030;
inline constexpr uint32_t kBackgroundColour = 0x405060;
inline constexpr uint32_t kInfoColour = 0xE0D0C0;

// The log lines on the debug screen, oldest first (rows 1 to 24, trailing empty rows dropped).
std::vector<std::string> DebugLines();
