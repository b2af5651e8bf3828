// terminal_win32.cpp - StdoutIsTerminal with the C runtime's _isatty.
#include <io.h>

#include <cstdio>

#include "terminal.h"

bool StdoutIsTerminal() { return _isatty(_fileno(stdout)) != 0; }
