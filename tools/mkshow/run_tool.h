// run_tool.h - runs another program with an argument vector (no shell) and waits.
//
//   std::string error;
//   if (!RunTool({"zip", "-q", "-r", "-X", "a.zip", "a"}, "work", "", &error)) ...
//   RunTool({"sha256sum", "a.zip"}, "work", "work/SUMS", &error);   // standard output to a file
//
// The program is looked for on PATH unless its name has a slash. Standard input is
// /dev/null; standard output goes to output when given, else to ours. Results are bool,
// with a one-line reason in *error.
#pragma once

#include <string>
#include <vector>

bool RunTool(const std::vector<std::string>& args, const std::string& folder,
             const std::string& output, std::string* error);
// A program beside this one (the tools are installed together), else the bare name for PATH.
std::string ToolBesideUs(const std::string& name);
// Whether a program of that name is on PATH.
bool ToolOnPath(const std::string& name);
