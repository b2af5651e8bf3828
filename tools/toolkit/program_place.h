// program_place.h - where programs are: this program's own file, a program of ours
// beside it (the tools are installed together), and whether one is on the PATH.
//
//   const std::string capture = ProgramBesideUs("zemlo99-capture");  // for RunProgram
//   if (!ProgramOnPath("zip")) Fail("no zip program: install the zip package");
//
// The POSIX and Win32 halves are files of their own; on Windows a name without an
// extension is looked for with ".exe".
#pragma once

#include <string>

// This program's own file, as the system knows it; "" when it cannot say.
std::string OwnProgramPath();
// A program beside this one, when there is one to run; else the bare name, which
// RunProgram looks up on the PATH.
std::string ProgramBesideUs(const std::string& name);
// Whether a program of that name is on the PATH.
bool ProgramOnPath(const std::string& name);
