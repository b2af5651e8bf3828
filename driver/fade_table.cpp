// fade_table.cpp - the fade table: row L holds (L * v) >> 8 for every value v.
#include "fade_table.h"

uint8_t FadeTable[kFadeTableBytes];

void BuildFadeTable() {
  for (int level = 0; level < kFadeLevels; ++level) {
    for (int value = 0; value < kFadeValues; ++value) {
      FadeTable[level * kFadeValues + value] = static_cast<uint8_t>((level * value) >> 8);
    }
  }
}
