// main.cpp - the process entry: hands over to WinMain with the program's
// instance (its dialog templates). No command line, file or environment is read.
#include "config_dialog.h"
#include "win_main.h"

int main() { return WinMain(ProgramDialogs(), nullptr, nullptr, 0); }
