// song.h - "trellum.mod", the intro's music: composed here, note by note.
//
//   std::vector<uint8_t> file = MakeSong();     // empty if the score has an unplayable note
//
// A 4-channel tune in A minor at 125 beats a minute (speed 6), ten patterns of four
// bars on the progression Am - F - C - G: an intro, the groove, two melodies, a
// breakdown with arpeggios, a build-up with a snare roll and a closing pattern that
// jumps back to the groove, so the song plays 76.8 seconds before it repeats.
#pragma once

#include <cstdint>
#include <vector>

std::vector<uint8_t> MakeSong();
