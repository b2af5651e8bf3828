// win_main.h - the program's entry and its whole control flow.
//
//   int main() { return WinMain(ProgramDialogs(), nullptr, nullptr, 0); }
//
// Configuration dialog, debug screen, archive, sound, the 640 x 480 console,
// presentation passes (repeated while Settings.loopDemo is set), close-down.
// Failures before the console exists show a message box; from the console on,
// every fatal condition is a DynamicError caught by one handler. Returns 0 on
// every path.
#pragma once

#include "dialog.h"

int WinMain(zemlo99::HINSTANCE instance, zemlo99::HINSTANCE previous, char* command_line, int show);
