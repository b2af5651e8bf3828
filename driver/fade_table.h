// fade_table.h - FadeTable: every byte value scaled by every level / 256.
//
//   BuildFadeTable();
//   uint8_t faded = FadeTable[level * kFadeValues + value];   // (level * value) >> 8
//
// One table for the whole run, filled before the scroller first draws and
// refilled (with the same content) by each presentation pass.
#pragma once

#include <cstdint>

inline constexpr int kFadeLevels = 256;
inline constexpr int kFadeValues = 256;
inline constexpr int kFadeTableBytes = kFadeLevels * kFadeValues;  // 65536

extern uint8_t FadeTable[kFadeTableBytes];

void BuildFadeTable();
