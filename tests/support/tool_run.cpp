// tool_run.cpp - RunTool on the tools' own RunProgram.
#include "tool_run.h"

#include <cstdio>

#include "run_program.h"

// Runs a program through RunProgram and repackages its exit code and captured output; `err` holds
// the start error if it never ran.
ToolRun RunTool(const std::vector<std::string>& argv, const std::string& cwd) {
  std::fflush(stdout);
  ProgramCapture capture;
  const ProgramRun run = RunProgram(argv, cwd, &capture);
  ToolRun result;
  result.code = run.exit_code;
  result.out = std::move(capture.out);
  result.err = run.started ? std::move(capture.err) : "cannot run the program: " + run.error;
  return result;
}
