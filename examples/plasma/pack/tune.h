// tune.h - the intro's music: a small four-channel module ("M.K." format) written
// in code, one looping pattern of bass, chords and a lead on a triangle wave.
//
//   std::vector<uint8_t> mod = WriteTune();   // the module file's bytes
#pragma once

#include <cstdint>
#include <vector>

std::vector<uint8_t> WriteTune();
