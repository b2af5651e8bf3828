// terminal.h - whether standard output is a terminal, for a progress line that
// updates in place there and stays quiet in a file or a pipe.
//
//   if (StdoutIsTerminal()) ShowProgress();
//
// The POSIX and Win32 halves are files of their own.
#pragma once

bool StdoutIsTerminal();
