// settings.h - the run's choices, filled once by the configuration dialog.
//
//   if (Settings.fullscreen) console.Option("fullscreen output");
//   FSOUND_Init(Settings.mixingRate, 32);
//
// Nothing is stored between runs: every start begins with the values below.
#pragma once

#include <cstdint>

struct RunSettings {
  bool fullscreen = true;
  bool doublePixels = false;  // shown in the dialog only
  bool widescreen = false;    // shown in the dialog only
  bool debug = false;         // the debug log screen
  bool loopDemo = false;      // another presentation pass after each key press
  int32_t mixingRate = 0;     // Hz; 44100, 22050, 11025 or 8000 after "Run"
};

extern RunSettings Settings;
