// find_tool.h - where the programs a release runs are: our own beside mkshow, the
// others on PATH. (They are run with the toolkit's RunProgramStep.)
//
//   const std::string capture = ToolBesideUs("zemlo99-capture");
//   if (!ToolOnPath("zip")) ...
#pragma once

#include <string>

// A program beside this one (the tools are installed together), else the bare name for PATH.
std::string ToolBesideUs(const std::string& name);
// Whether a program of that name is on PATH.
bool ToolOnPath(const std::string& name);
