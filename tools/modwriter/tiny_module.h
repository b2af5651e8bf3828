// tiny_module.h - a small four-channel ProTracker module made in code, so the
// demo and the tests have music without shipping a file.
//
//   std::vector<uint8_t> mod = MakeTinyModule();
//   FMUSIC_MODULE* song = FMUSIC_LoadSongMemory(mod.data(), static_cast<int32_t>(mod.size()));
#pragma once

#include <cstdint>
#include <vector>

// One pattern of 64 rows: a square-wave arpeggio over a bass line, looping.
std::vector<uint8_t> MakeTinyModule();
