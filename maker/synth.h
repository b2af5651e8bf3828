// synth.h - the module's instruments, synthesised as signed 8-bit samples.
//
//   ModSample kick = KickDrum();                         // plays once
//   ModSample bass = BassTone();                         // loops; in tune at C-2
//   ModSample pad = ChordPad({0, 3, 7}, "minor pad");     // a whole chord in one sample
//
// A sample played at C-2 (period 428) runs at kC2Rate samples a second. Tones are
// built so that at C-2 they sound their base note: the bass C2, the pads a chord on
// C3, the lead C4. Drums meant to be played an octave up (C-3) are made at twice the rate.
// Looped tones are sums of partials that each make a whole number of cycles in the
// loop, so the loop joins without a click; the loop length is chosen to keep every
// partial within a few cents of its pitch.
#pragma once

#include <initializer_list>

#include "mod_writer.h"

// PAL Amiga clock / (2 x 428): the playback rate of C-2.
constexpr double kC2Rate = 7093789.2 / (2.0 * 428.0);

ModSample KickDrum();   // play at C-2
ModSample SnareDrum();  // play at C-3
ModSample HiHat();      // play at C-3
ModSample OpenHiHat();  // play at C-3
ModSample BassTone();   // C2 at C-2
ModSample LeadTone();   // C4 at C-2
// A chord of soft detuned saws on C3 (at C-2); intervals in semitones above the root.
ModSample ChordPad(std::initializer_list<int> intervals, const char* name);
