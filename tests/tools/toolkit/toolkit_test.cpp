// RunProgram, ProgramPipe and the whole-file helpers, against toolkit_probe and a scratch folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "program_pipe.h"
#include "run_program.h"
#include "test_files.h"
#include "whole_file.h"

namespace fs = std::filesystem;

namespace {

ProgramRun Probe(std::vector<std::string> args, ProgramCapture* capture,
                 const std::string& cwd = "") {
  args.insert(args.begin(), fs::absolute(PROBE_BINARY).string());
  return RunProgram(args, cwd, capture);
}

TEST(RunProgram, ArgumentsArriveAsGivenWithoutAShell) {
  const std::vector<std::string> args = {
      "plain",        "two words", "", "quote\"inside", "trailing\\", "a\\\"b", "$HOME * ; & | <x>",
      "back\\\\slash"};
  std::vector<std::string> argv = {"args"};
  argv.insert(argv.end(), args.begin(), args.end());
  ProgramCapture capture;
  const ProgramRun run = Probe(argv, &capture);
  ASSERT_TRUE(run.started) << run.error;
  EXPECT_EQ(run.exit_code, 0);
  std::string expected;
  for (const std::string& a : args) expected += "<" + a + ">\n";
  capture.out.erase(std::remove(capture.out.begin(), capture.out.end(), '\r'), capture.out.end());
  EXPECT_EQ(capture.out, expected);
}

TEST(RunProgram, OutputErrorAndExitCodeComeBackApart) {
  struct Case {
    std::string out, err;
    int code;
  };
  for (const Case& c : {Case{"to out", "to err", 0}, Case{"", "why", 3}, Case{"x", "", 255}}) {
    ProgramCapture capture;
    const ProgramRun run = Probe({"say", c.out, c.err, std::to_string(c.code)}, &capture);
    ASSERT_TRUE(run.started) << run.error;
    EXPECT_FALSE(run.stopped);
    EXPECT_EQ(run.exit_code, c.code);
    EXPECT_EQ(capture.out, c.out);
    EXPECT_EQ(capture.err, c.err);
  }
}

TEST(RunProgram, RunsInTheGivenFolder) {
  TempDir dir;
  ProgramCapture capture;
  const ProgramRun run = Probe({"pwd"}, &capture, dir.Path());
  ASSERT_TRUE(run.started) << run.error;
  EXPECT_EQ(fs::canonical(capture.out), fs::canonical(dir.Path()));
}

TEST(RunProgram, BothStreamsFloodingNeverStalls) {
  constexpr size_t kBytes = 1 << 20;  // far beyond any pipe's buffer
  ProgramCapture capture;
  capture.err_keep = 100;
  const ProgramRun run = Probe({"flood", std::to_string(kBytes)}, &capture);
  ASSERT_TRUE(run.started) << run.error;
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(capture.out.size(), kBytes);
  ASSERT_EQ(capture.err.size(), 100u);  // only the end is kept
  EXPECT_EQ(capture.err.back(), 'A' + (kBytes - 1) % 26);
}

TEST(RunProgram, TheOutputSinkEndsAProgramThatWouldNotStop) {
  ProgramCapture capture;
  size_t seen = 0;
  capture.on_output = [&](const uint8_t*, size_t n) {
    seen += n;
    return seen < 100000;
  };
  const ProgramRun run = Probe({"endless"}, &capture);
  ASSERT_TRUE(run.started) << run.error;
  EXPECT_TRUE(run.stopped);
  EXPECT_EQ(run.exit_code, -1);
  EXPECT_GE(seen, 100000u);
  EXPECT_TRUE(capture.out.empty()) << "output went to the sink, not to `out`";
}

TEST(RunProgram, AMissingProgramIsAnErrorNotACrash) {
  ProgramCapture capture;
  const ProgramRun run = RunProgram({"zemlo-no-such-program-here"}, "", &capture);
  EXPECT_FALSE(run.started);
  EXPECT_FALSE(run.error.empty());
  EXPECT_FALSE(RunProgram({}, "", &capture).started);
}

TEST(RunProgramStep, SaysInOneLineWhyAStepFailed) {
  const std::string probe = fs::absolute(PROBE_BINARY).string();
  std::string out, error;
  ASSERT_TRUE(RunProgramStep({probe, "say", "made", "", "0"}, "", &out, &error)) << error;
  EXPECT_EQ(out, "made");
  EXPECT_FALSE(RunProgramStep({probe, "say", "", "", "3"}, "", &out, &error));
  EXPECT_EQ(error, probe + " failed");
  EXPECT_FALSE(RunProgramStep({"zemlo-no-such-program-here"}, "", nullptr, &error));
  EXPECT_EQ(error.rfind("cannot run zemlo-no-such-program-here: ", 0), 0u) << error;
}

// More than any pipe holds at once, in pieces of uneven sizes: letters only, so that
// a text-mode standard input on Windows would pass them unchanged as well.
TEST(ProgramPipe, EverythingWrittenArrivesAndTheExitCodeComesBack) {
  TempDir dir;
  std::string data(3 * 1024 * 1024 + 17, ' ');
  unsigned long long hash = 0;
  for (size_t i = 0; i < data.size(); ++i) {
    data[i] = static_cast<char>('a' + (i * 7 + i / 4099) % 26);
    hash = hash * 31 + static_cast<unsigned char>(data[i]);
  }
  ProgramPipe pipe;
  std::string error;
  ASSERT_TRUE(
      pipe.Start({fs::absolute(PROBE_BINARY).string(), "sink", "7"}, dir.Path("err.txt"), &error))
      << error;
  EXPECT_TRUE(pipe.Started());
  for (size_t at = 0, piece = 1; at < data.size(); at += piece, piece = piece * 3 % 200003 + 1)
    ASSERT_TRUE(pipe.Write(data.data() + at, std::min(piece, data.size() - at)));
  EXPECT_EQ(pipe.Finish(), 7);
  EXPECT_FALSE(pipe.Started());
  EXPECT_EQ(pipe.Finish(), -1) << "only the first call waits";
  std::string said;
  ASSERT_TRUE(ReadWholeFile(dir.Path("err.txt"), &said, &error)) << error;
  EXPECT_EQ(said, std::to_string(data.size()) + " " + std::to_string(hash));
}

TEST(ProgramPipe, WritingToAProgramThatHasEndedFailsAndDoesNotEndUs) {
  ProgramPipe pipe;
  std::string error;
  ASSERT_TRUE(pipe.Start({fs::absolute(PROBE_BINARY).string(), "say", "", "", "5"}, "", &error))
      << error;
  const std::string chunk(1 << 20, 'x');
  bool refused = false;
  for (int i = 0; i < 64 && !refused; ++i) refused = !pipe.Write(chunk.data(), chunk.size());
  EXPECT_TRUE(refused) << "64 MiB went into a pipe nobody reads";
  EXPECT_EQ(pipe.Finish(), 5);
}

TEST(ProgramPipe, AProgramThatCannotStartIsAnError) {
  ProgramPipe pipe;
  std::string error;
  EXPECT_FALSE(pipe.Start({"zemlo-no-such-program-here"}, "", &error));
  EXPECT_EQ(error.rfind("cannot run zemlo-no-such-program-here: ", 0), 0u) << error;
  EXPECT_FALSE(pipe.Started());
  EXPECT_FALSE(pipe.Write("x", 1));
  EXPECT_EQ(pipe.Finish(), -1);
  EXPECT_FALSE(pipe.Start({}, "", &error));
}

TEST(WholeFile, ReadsEverythingAndRefusesMoreThanTheLimit) {
  TempDir dir;
  const Bytes data(200000, 0x5A);
  WriteFileBytes(dir.Path("f"), data);
  std::vector<uint8_t> back;
  std::string error;
  ASSERT_TRUE(ReadWholeFile(dir.Path("f"), &back, &error)) << error;
  EXPECT_EQ(back, data);
  EXPECT_TRUE(ReadWholeFile(dir.Path("f"), &back, &error, data.size()));
  EXPECT_FALSE(ReadWholeFile(dir.Path("f"), &back, &error, data.size() - 1));
  EXPECT_TRUE(back.empty());
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
  EXPECT_FALSE(ReadWholeFile(dir.Path("missing"), &back, &error));
  EXPECT_EQ(error.rfind("cannot read " + dir.Path("missing") + ": ", 0), 0u) << error;
}

TEST(WholeFile, AtomicWritesReplaceOnlyWhenAskedAndLeaveNoPartialFile) {
  TempDir dir;
  const std::string path = dir.Path("show.ks");
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, {1, 2, 3}, false, &error)) << error;
  EXPECT_EQ(ReadFileBytes(path), (Bytes{1, 2, 3}));
  EXPECT_FALSE(WriteFileAtomically(path, {4}, false, &error));
  EXPECT_EQ(ReadFileBytes(path), (Bytes{1, 2, 3})) << "kept without replace";
  ASSERT_TRUE(WriteFileAtomically(path, {5, 6}, true, &error)) << error;
  EXPECT_EQ(ReadFileBytes(path), (Bytes{5, 6}));
  EXPECT_FALSE(WriteFileAtomically(dir.Path("no/such/folder/x"), {1}, true, &error));
  EXPECT_EQ(error.rfind("cannot write ", 0), 0u) << error;
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir.Path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u) << "no partial file left behind";
}

}  // namespace
