// tool_run.h - one of our programs run as users' scripts run it: arguments in (no
// shell), exit code, standard output and standard error out.
//
//   ToolRun run = RunTool({KISTEL_BINARY, "list", "x.ks"}, dir.Path());
//   EXPECT_EQ(run.code, 0) << run.err;
//
// A program that cannot be started gives code -1 and the reason in `err`.
#pragma once

#include <string>
#include <vector>

struct ToolRun {
  int code = -1;
  std::string out;
  std::string err;
};

// Runs argv in `cwd` (the current folder when empty).
ToolRun RunTool(const std::vector<std::string>& argv, const std::string& cwd = "");
