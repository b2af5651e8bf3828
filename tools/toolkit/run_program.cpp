// run_program.cpp - what RunProgram's callers share on every system: a run that
// must succeed, with a one-line reason when it does not.
#include "run_program.h"

bool RunProgramStep(const std::vector<std::string>& argv, const std::string& cwd, std::string* out,
                    std::string* error) {
  ProgramCapture capture;
  const ProgramRun run = RunProgram(argv, cwd, out ? &capture : nullptr);
  const std::string name = argv.empty() ? std::string("a program") : argv[0];
  if (!run.started) {
    *error = "cannot run " + name + ": " + run.error;
    return false;
  }
  if (run.exit_code != 0) {
    *error = name + " failed";
    return false;
  }
  if (out) *out = std::move(capture.out);
  return true;
}
