// zemlo99-capture's usage errors: one line "zemlo99-capture: ..." on standard
// error, exit 2, and nothing recorded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tool_run.h"

namespace fs = std::filesystem;

namespace {

// Runs the tool in `dir`.
ToolRun Capture(const fs::path& dir, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {fs::absolute(CAPTURE_BINARY).string()};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunTool(argv, dir.string());
}

class CaptureCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("capture_cli_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

struct BadLine {
  std::vector<std::string> args;
  std::string fragment;  // part of the one message line
};

TEST_F(CaptureCli, UsageErrorsAreOneLineAndExitTwo) {
  const BadLine cases[] = {
      {{"--seconds", "0"}, "--seconds must be above 0"},
      {{"--seconds", "-3"}, "--seconds must be above 0"},
      {{"--seconds", "inf"}, "--seconds must be above 0"},
      {{"--seconds", "nan"}, "--seconds must be above 0"},
      {{"--seconds", "1e300"}, "at most 86400"},
      {{"--seconds", "soon"}, "--seconds"},
      {{"--seconds"}, "--seconds"},
      {{"--fps", "0"}, "--fps must be above 0"},
      {{"--loop", "0"}, "--loop must be a whole number"},
      {{"--loop", "99999999999"}, "--loop"},
      {{"--rate", "48000"}, "--rate must be 44100"},
      {{"--out", ""}, "--out needs a folder"},
      {{"--bogus"}, "--bogus"},
      {{"stray"}, "stray"},
  };
  for (const BadLine& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += " " + a;
    SCOPED_TRACE("zemlo99-capture" + line);
    const ToolRun run = Capture(dir_, c.args);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("zemlo99-capture: ", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(c.fragment), std::string::npos) << run.err;
    EXPECT_LE(run.err.size(), 200u) << run.err;
    EXPECT_FALSE(fs::exists(dir_ / "capture")) << "a usage error must record nothing";
  }
}

TEST_F(CaptureCli, HelpGoesToStandardOutputAndExitsZero) {
  const ToolRun run = Capture(dir_, {"--help"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.err, "");
  for (const char* option : {"--seconds", "--fps", "--loop", "--rate", "--out", "--video"}) {
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  }
}

}  // namespace
