// tool_main_posix.cpp - the tools' set-up on POSIX systems: the shell has expanded
// the wildcards, and standard output has no text mode.
#include "tool_main.h"

void ToolSetUp() {}
