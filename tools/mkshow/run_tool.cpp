// run_tool.cpp - the release's tool runs on the shared process library (run_program.h),
// with standard output kept in a file when asked.
#include "run_tool.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "run_program.h"
#include "whole_file.h"

namespace fs = std::filesystem;

// Runs a helper program to its end and reduces the outcome to a bool and a reason; two lookups
// tell where such programs are. RunTool needs at least one argument, since args[0] is the program
// and is named in the errors. ToolBesideUs returns something usable as that argument, while
// ToolOnPath only answers yes or no. Output is captured in memory and written after a zero exit,
// so a failed run doesn't touch the output file.
bool RunTool(const std::vector<std::string>& args, const std::string& folder,
             const std::string& output, std::string* error) {
  ProgramCapture capture;
  const ProgramRun run = RunProgram(args, folder, output.empty() ? nullptr : &capture);
  if (!run.started) {
    *error = "cannot run " + args[0] + ": " + run.error;
    return false;
  }
  if (run.exit_code != 0) {
    *error = args[0] + " failed";
    return false;
  }
  return output.empty() || WriteWholeFile(output, capture.out.data(), capture.out.size(), error);
}

std::string ToolBesideUs(const std::string& name) {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path beside = self.parent_path() / name;
    if (access(beside.c_str(), X_OK) == 0) return beside.string();
  }
  return name;
}

bool ToolOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string rest = path ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    // For "/usr/bin:/bin" this takes "/usr/bin", then nine characters are erased, leaving "/bin".
    // With no colon left, substr takes the whole rest. Empty entries are skipped.
    const std::string dir = rest.substr(0, colon);
    if (!dir.empty() && access((fs::path(dir) / name).c_str(), X_OK) == 0) return true;
    if (colon == std::string::npos) break;
    rest.erase(0, colon + 1);
  }
  return false;
}
