// zemlo99-capture's usage errors: one line "zemlo99-capture: ..." on standard
// error, exit 2, and nothing recorded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "test_files.h"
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
      {{"--frame", "-1"}, "--frame"},
      {{"--frame", "3", "4"}, "4"},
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

#ifdef INTRO_ARCHIVE
// ffprobe's answer for one entry of the file, e.g. "stream=codec_name" -> "h264\naac\n".
std::string Probe(const fs::path& dir, const std::string& file, const std::string& entries) {
  const ToolRun r = RunTool({"ffprobe", "-v", "error", "-show_entries", entries, "-of",
                             "default=noprint_wrappers=1:nokey=1", (dir / file).string()});
  return r.code == 0 ? r.out : "ffprobe failed";
}

// --video alone: the frames and the music go straight to ffmpeg, and nothing but the
// video is left in the folder; off a terminal the only output is the summary line.
TEST_F(CaptureCli, AVideoAloneLeavesOnlyTheVideoAndOneLine) {
  fs::create_symlink(INTRO_ARCHIVE, dir_ / "zemlo99.ks");
  const ToolRun run = Capture(dir_, {"--seconds", "2", "--fps", "25", "--video", "intro.mp4"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  EXPECT_EQ(run.out.find('\r'), std::string::npos) << "no progress line off a terminal";
  EXPECT_NE(run.out.find("in intro.mp4: "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("x real time"), std::string::npos) << run.out;
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir_)) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"intro.mp4", "zemlo99.ks"}));

  // Every update is a frame: the summary's count, at 25 per second.
  unsigned long long frames = 0;
  ASSERT_EQ(std::sscanf(run.out.c_str(), "zemlo99-capture: %llu frames", &frames), 1) << run.out;
  EXPECT_GE(frames, 50u);
  EXPECT_EQ(Probe(dir_, "intro.mp4", "stream=codec_name"), "h264\naac\n");
  EXPECT_EQ(
      Probe(dir_, "intro.mp4", "stream=nb_frames").substr(0, std::to_string(frames).size() + 1),
      std::to_string(frames) + "\n");
  const double seconds = std::stod(Probe(dir_, "intro.mp4", "format=duration"));
  EXPECT_NEAR(seconds, static_cast<double>(frames) / 25, 0.05);
}

// The video's sound is mixed in a run of its own before the frames are taken: the run
// that takes them must still show what a capture without a video shows (the same
// animations picked, the same pictures), and its sound must be as long as before.
TEST_F(CaptureCli, AVideoBesideTheFilesLeavesThemAsACaptureWithoutOne) {
  fs::create_symlink(INTRO_ARCHIVE, dir_ / "zemlo99.ks");
  const std::vector<std::string> run = {"--seconds", "3", "--fps", "10"};
  auto with = [&run](std::vector<std::string> more) {
    more.insert(more.begin(), run.begin(), run.end());
    return more;
  };
  ASSERT_EQ(Capture(dir_, with({"--out", "plain"})).code, 0);
  const ToolRun both = Capture(dir_, with({"--out", "both", "--video", "intro.mp4"}));
  ASSERT_EQ(both.code, 0) << both.err;
  EXPECT_EQ(both.err, "");
  EXPECT_EQ(std::count(both.out.begin(), both.out.end(), '\n'), 1) << both.out;
  EXPECT_EQ(Probe(dir_, "intro.mp4", "stream=codec_name"), "h264\naac\n");

  const std::string picks = ReadFileText(dir_ / "plain" / "picks.txt");
  ASSERT_FALSE(picks.empty());
  EXPECT_EQ(ReadFileText(dir_ / "both" / "picks.txt"), picks);
  size_t frames = 0;
  for (const auto& entry : fs::directory_iterator(dir_ / "plain")) {
    const std::string name = entry.path().filename();
    if (name == "audio.wav") {
      EXPECT_EQ(fs::file_size(dir_ / "both" / name), fs::file_size(entry.path()));
    } else {
      EXPECT_EQ(ReadFileText(dir_ / "both" / name), ReadFileText(entry.path())) << name;
      frames += name.rfind("frame-", 0) == 0;
    }
  }
  EXPECT_GE(frames, 30u);
}

// --frame N, repeated: the same run, only those frames written, each the very picture a
// whole capture writes; a frame past the end fails with one line.
TEST_F(CaptureCli, OnlyTheFramesAskedForAreWritten) {
  fs::create_symlink(INTRO_ARCHIVE, dir_ / "zemlo99.ks");
  const std::vector<std::string> run = {"--seconds", "0.5", "--fps", "10"};
  auto with = [&run](std::vector<std::string> more) {
    more.insert(more.begin(), run.begin(), run.end());
    return more;
  };
  ASSERT_EQ(Capture(dir_, with({"--out", "all"})).code, 0);
  const ToolRun some = Capture(dir_, with({"--out", "some", "--frame", "7", "--frame", "2"}));
  ASSERT_EQ(some.code, 0) << some.err;
  std::vector<std::string> written;
  for (const auto& entry : fs::directory_iterator(dir_ / "some"))
    written.push_back(entry.path().filename());
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, (std::vector<std::string>{"audio.wav", "frame-00002.png", "frame-00007.png",
                                               "picks.txt"}));
  for (const char* frame : {"frame-00002.png", "frame-00007.png"})
    EXPECT_EQ(ReadFileText(dir_ / "some" / frame), ReadFileText(dir_ / "all" / frame)) << frame;
  EXPECT_NE(ReadFileText(dir_ / "all" / "frame-00002.png"),
            ReadFileText(dir_ / "all" / "frame-00007.png"));

  const ToolRun past = Capture(dir_, with({"--out", "past", "--frame", "500"}));
  EXPECT_EQ(past.code, 1);
  EXPECT_EQ(past.err.rfind("zemlo99-capture: no frame 500: the capture has ", 0), 0u) << past.err;
  EXPECT_EQ(std::count(past.err.begin(), past.err.end(), '\n'), 1) << past.err;
}

// On a terminal (script(1) gives it one) the progress is one line rewritten in place:
// frames, percent and time left, cleared before the summary.
TEST_F(CaptureCli, OnATerminalTheProgressIsOneUpdatingLine) {
  // A root without /dev/pts (the fresh-machine chroot) has no terminal to give.
  if (RunTool({"script", "-qec", "true", "/dev/null"}).code != 0)
    GTEST_SKIP() << "script(1) cannot open a pseudo-terminal here";
  fs::create_symlink(INTRO_ARCHIVE, dir_ / "zemlo99.ks");
  // script(1) takes the program as one command line for its shell.
  const ToolRun run = RunTool(
      {"script", "-qec",
       std::string("'") + CAPTURE_BINARY + "' --seconds 3 --fps 25 --video intro.mp4", "/dev/null"},
      dir_.string());
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string& typed = run.out;
  EXPECT_NE(typed.find("\rzemlo99-capture: frame 1 of 75 (1%)"), std::string::npos) << typed;
  EXPECT_NE(typed.find(" s left"), std::string::npos) << typed;
  const size_t summary = typed.rfind("zemlo99-capture: ");
  ASSERT_NE(summary, std::string::npos);
  EXPECT_NE(typed.find(" frames, ", summary), std::string::npos) << "the summary comes last";
  EXPECT_EQ(std::count(typed.begin(), typed.end(), '\n'), 1) << typed;
}

TEST_F(CaptureCli, AVideoThatCannotBeWrittenIsOneLineAndLeavesNothing) {
  fs::create_symlink(INTRO_ARCHIVE, dir_ / "zemlo99.ks");
  struct Case {
    std::string video, says;
  };
  for (const Case& c : {Case{"none/intro.mp4", "cannot write none/intro.mp4: there is no folder"},
                        Case{"intro.unknown", "ffmpeg failed to write intro.unknown: "}}) {
    SCOPED_TRACE(c.video);
    const ToolRun run = Capture(dir_, {"--seconds", "1", "--fps", "10", "--video", c.video});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err.rfind("zemlo99-capture: " + c.says, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir_))
      files += entry.path() != dir_ / "zemlo99.ks";
    EXPECT_EQ(files, 0u) << "work files left behind";
  }
}
#endif

}  // namespace
