// The tools' one front door (tool_main.h), seen as a user sees it: every tool shows
// --help, words a usage error and a failure, and exits alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_files.h"
#include "tool_run.h"

namespace {

struct Tool {
  std::string name;
  std::string binary;
  std::vector<std::string> failing;  // arguments it understands but cannot carry out
};

// mkshow and mkmedia join the list only in builds that define MKSHOW_BINARY; MKMEDIA_BINARY has no
// check of its own, so the two must be defined together.
std::vector<Tool> Tools() {
  std::vector<Tool> tools = {
      {"kistel", KISTEL_BINARY, {"list", "missing.ks"}},
      {"anmtool", ANMTOOL_BINARY, {"info", "missing.anm"}},
      {"zemlo99-capture", CAPTURE_BINARY, {"--out", "file/below"}},
  };
#ifdef MKSHOW_BINARY
  tools.push_back({"mkshow", MKSHOW_BINARY, {"-o", "show.ks", "missing.txt"}});
  tools.push_back({"mkmedia", MKMEDIA_BINARY, {"file/below"}});
#endif
  return tools;
}

// The binary leads the argument list and the run's working folder is the test's own, so relative
// names such as "missing.ks" are looked up there.
ToolRun RunAs(const Tool& tool, const std::vector<std::string>& args, const TempDir& dir) {
  std::vector<std::string> argv = {tool.binary};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunTool(argv, dir.Path());
}

bool EndsWith(const std::string& text, const std::string& end) {
  // The size check must come first: with a text shorter than the ending, the unsigned subtraction
  // would wrap and compare would throw out_of_range.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Counts newline characters, so "a\nb" gives 1: an unfinished last line is not counted.
size_t Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

TEST(FrontDoor, HelpGoesToStandardOutputHeadedByTheToolsNameWithTheExitCodes) {
  for (const Tool& tool : Tools()) {
    SCOPED_TRACE(tool.name);
    TempDir dir;
    const ToolRun run = RunAs(tool, {"--help"}, dir);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    // The leading newline demands that the usage starts a line below a heading; the trailing space
    // stops a longer tool name from matching.
    EXPECT_NE(run.out.find("\nUsage: " + tool.name + " "), std::string::npos) << run.out;
    EXPECT_TRUE(EndsWith(run.out, "Exit status: 0 done, 1 failed, 2 usage error.\n")) << run.out;
  }
}

TEST(FrontDoor, AUsageErrorIsOneLinePointingAtHelpAndExitsTwo) {
  for (const Tool& tool : Tools()) {
    SCOPED_TRACE(tool.name);
    TempDir dir;
    const ToolRun run = RunAs(tool, {"--no-such-option", "x"}, dir);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(run.err.rfind(tool.name + ": ", 0), 0u) << run.err;
    EXPECT_TRUE(EndsWith(run.err, " (see " + tool.name + " --help)\n")) << run.err;
    EXPECT_EQ(Lines(run.err), 1u) << run.err;
  }
}

TEST(FrontDoor, AFailureIsOneLineAndExitsOne) {
  for (const Tool& tool : Tools()) {
    SCOPED_TRACE(tool.name);
    TempDir dir;
    // With a plain file of this name, "file/below" cannot be created; the "missing" inputs fail
    // because the fresh folder lacks them.
    WriteFileText(dir.Path("file"), "in the way of a folder");
    const ToolRun run = RunAs(tool, tool.failing, dir);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err.rfind(tool.name + ": ", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find("--help"), std::string::npos) << "not a usage error: " << run.err;
    EXPECT_EQ(Lines(run.err), 1u) << run.err;
  }
}

}  // namespace
