// setup_dialog.h - the intro's own set-up dialog, shown by the platform's dialog
// service: windowed or full screen, and how fast the plasma moves.
//
//   Setup setup;
//   if (!ChooseSetup(&setup)) return 0;   // the visitor chose Quit
#pragma once

struct Setup {
  bool fullscreen = false;
  int speed = 2;  // 1 slow, 2 normal, 3 fast
};

// Shows the dialog; true when the visitor pressed Start, with *setup filled in.
bool ChooseSetup(Setup* setup);
