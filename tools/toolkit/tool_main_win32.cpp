// tool_main_win32.cpp - the tools' set-up on Windows: wildcards in the arguments
// expanded by the C runtime (frames\*.png), as a Unix shell would, and standard output
// and error in binary, so bytes go out as they are and lines end with \n as on Linux.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "tool_main.h"

// Read by the C runtime's start-up before main; defining it here (a library linked
// by the tools only) switches the expansion on for the tools and nothing else.
extern "C" {
int _dowildcard = -1;
}

void ToolSetUp() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}
