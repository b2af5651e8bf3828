// RunProgram, ProgramPipe, where programs are, the whole-file and folder helpers,
// against toolkit_probe and a scratch folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "folders.h"
#include "program_pipe.h"
#include "program_place.h"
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
  // Cases that break when a command line is joined and split again: an empty argument, an embedded
  // quote, a backslash at the end or before a quote, and characters a shell would expand.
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
  // A text-mode standard output on Windows turns "\n" into "\r\n", so the carriage returns go
  // before comparing.
  capture.out.erase(std::remove(capture.out.begin(), capture.out.end(), '\r'), capture.out.end());
  EXPECT_EQ(capture.out, expected);
}

TEST(RunProgram, OutputErrorAndExitCodeComeBackApart) {
  struct Case {
    std::string out, err;
    int code;
  };
  // 255 is the largest exit code POSIX can report. The cases with an empty string show that text
  // on one stream does not turn up in the other.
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
  // Both sides are made canonical because the scratch folder may be reached through a symbolic
  // link. canonical throws for a path that does not exist, so the probe has to print the bare
  // path.
  EXPECT_EQ(fs::canonical(capture.out), fs::canonical(dir.Path()));
}

TEST(RunProgram, BothStreamsFloodingNeverStalls) {
  constexpr size_t kBytes = 1 << 20;  // far beyond any pipe's buffer
  ProgramCapture capture;
  capture.err_keep = 100;
  // The probe fills both streams. A parent that read one to its end before the other would wait
  // forever once the unread pipe was full.
  const ProgramRun run = Probe({"flood", std::to_string(kBytes)}, &capture);
  ASSERT_TRUE(run.started) << run.error;
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(capture.out.size(), kBytes);
  ASSERT_EQ(capture.err.size(), 100u);  // only the end is kept
  // The letters run from A to Z over and over, so the last byte tells which end was kept: 1048575
  // % 26 is 21, which is 'V'.
  EXPECT_EQ(capture.err.back(), 'A' + (kBytes - 1) % 26);
}

TEST(RunProgram, TheOutputSinkEndsAProgramThatWouldNotStop) {
  ProgramCapture capture;
  size_t seen = 0;
  // Returning false asks for the program to be ended. The count may pass 100000, since a piece
  // arrives whole, hence the "at least" below.
  capture.on_output = [&](const uint8_t*, size_t n) {
    seen += n;
    return seen < 100000;
  };
  const ProgramRun run = Probe({"endless"}, &capture);
  ASSERT_TRUE(run.started) << run.error;
  EXPECT_TRUE(run.stopped);
  // A program that was stopped has no exit code of its own, and -1 stands in its place.
  EXPECT_EQ(run.exit_code, -1);
  EXPECT_GE(seen, 100000u);
  EXPECT_TRUE(capture.out.empty()) << "output went to the sink, not to `out`";
}

TEST(RunProgram, AMissingProgramIsAnErrorNotACrash) {
  ProgramCapture capture;
  const ProgramRun run = RunProgram({"zemlo-no-such-program-here"}, "", &capture);
  EXPECT_FALSE(run.started);
  EXPECT_FALSE(run.error.empty());
  // An empty argument list names no program, and is reported as not started.
  EXPECT_FALSE(RunProgram({}, "", &capture).started);
}

TEST(RunProgramStep, SaysInOneLineWhyAStepFailed) {
  const std::string probe = fs::absolute(PROBE_BINARY).string();
  std::string out, error;
  ASSERT_TRUE(RunProgramStep({probe, "say", "made", "", "0"}, "", &out, &error)) << error;
  EXPECT_EQ(out, "made");
  // The probe prints nothing to its error stream here, so the message is just the program and
  // "failed".
  EXPECT_FALSE(RunProgramStep({probe, "say", "", "", "3"}, "", &out, &error));
  EXPECT_EQ(error, probe + " failed");
  EXPECT_FALSE(RunProgramStep({"zemlo-no-such-program-here"}, "", nullptr, &error));
  // rfind with position 0 can match only at the start, so this tests a prefix. The system's reason
  // follows it and differs between platforms.
  EXPECT_EQ(error.rfind("cannot run zemlo-no-such-program-here: ", 0), 0u) << error;
}

// More than any pipe holds at once, in pieces of uneven sizes: letters only, so that
// a text-mode standard input on Windows would pass them unchanged as well.
TEST(ProgramPipe, EverythingWrittenArrivesAndTheExitCodeComesBack) {
  TempDir dir;
  std::string data(3 * 1024 * 1024 + 17, ' ');
  unsigned long long hash = 0;
  for (size_t i = 0; i < data.size(); ++i) {
    // The i / 4099 term shifts the pattern every 4099 bytes. Without it the text would repeat
    // every 26 bytes, and a lost or doubled block could go unnoticed. At i = 4099 the letter is
    // 'q', where the plain pattern would give 'p'.
    data[i] = static_cast<char>('a' + (i * 7 + i / 4099) % 26);
    // Unsigned arithmetic wraps without error; the probe must compute the same sum for the texts
    // to match.
    hash = hash * 31 + static_cast<unsigned char>(data[i]);
  }
  ProgramPipe pipe;
  std::string error;
  ASSERT_TRUE(
      pipe.Start({fs::absolute(PROBE_BINARY).string(), "sink", "7"}, dir.Path("err.txt"), &error))
      << error;
  EXPECT_TRUE(pipe.Started());
  // Piece sizes go 1, 4, 13, 40, 121 and on, staying at or below 200003. The step adds the old
  // piece before the next is worked out, and min cuts the last one to what is left.
  for (size_t at = 0, piece = 1; at < data.size(); at += piece, piece = piece * 3 % 200003 + 1)
    ASSERT_TRUE(pipe.Write(data.data() + at, std::min(piece, data.size() - at)));
  // The probe reports only after its input has ended, so its error file is read after Finish and
  // not before.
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
  // The first writes may still succeed, while the program is running or the pipe has room, so the
  // test goes on until one is refused. On POSIX an unhandled SIGPIPE would end the test program
  // here.
  for (int i = 0; i < 64 && !refused; ++i) refused = !pipe.Write(chunk.data(), chunk.size());
  EXPECT_TRUE(refused) << "64 MiB went into a pipe nobody reads";
  // A refused write does not lose the exit code.
  EXPECT_EQ(pipe.Finish(), 5);
}

TEST(ProgramPipe, AProgramThatCannotStartIsAnError) {
  ProgramPipe pipe;
  std::string error;
  EXPECT_FALSE(pipe.Start({"zemlo-no-such-program-here"}, "", &error));
  EXPECT_EQ(error.rfind("cannot run zemlo-no-such-program-here: ", 0), 0u) << error;
  EXPECT_FALSE(pipe.Started());
  // A pipe that did not start still answers its other calls: Write refuses and Finish gives -1.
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
  // The limit is inclusive: a file of exactly that size is read, and one byte less refuses it.
  EXPECT_TRUE(ReadWholeFile(dir.Path("f"), &back, &error, data.size()));
  EXPECT_FALSE(ReadWholeFile(dir.Path("f"), &back, &error, data.size() - 1));
  // back held the whole file from the call before, so this shows that a failure clears it.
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
  // The folder should hold show.ks alone. A temporary file left by a refused or failed write would
  // make the count 2.
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir.Path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u) << "no partial file left behind";
}

TEST(WholeFile, ANamedFileMustBeRegularAndWithinItsKindsLimit) {
  TempDir dir;
  WriteFileText(dir.Path("text.txt"), std::string(2048, 'a'));
  fs::create_directory(dir.Path("folder"));
  // The limit is told in whole KiB, rounded down, so 2047 bytes reads as 1 KiB. The missing file's
  // text stops at the colon because the system's words come next.
  const struct {
    std::string path;
    size_t most;
    std::string says;  // "" when it is read
  } cases[] = {
      {dir.Path("text.txt"), 2048, ""},
      {dir.Path("text.txt"), 2047,
       dir.Path("text.txt") + " is larger than 1 KiB, the most an invitation text may take"},
      {dir.Path("folder"), 4096, "cannot read " + dir.Path("folder") + ": not a regular file"},
      {dir.Path("missing"), 4096, "cannot read " + dir.Path("missing") + ": "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " up to " + std::to_string(c.most));
    // Starts with a byte in it, so that a failed read has something to clear.
    std::vector<uint8_t> bytes = {9};
    std::string error;
    const bool read = ReadNamedFile(c.path, "an invitation text", c.most, &bytes, &error);
    EXPECT_EQ(read, c.says.empty()) << error;
    if (read) {
      EXPECT_EQ(bytes.size(), 2048u);
    } else {
      EXPECT_TRUE(bytes.empty());
      EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
    }
  }
}

TEST(WholeFile, ACopyReplacesItsTargetAndSaysWhyItFailed) {
  TempDir dir;
  WriteFileBytes(dir.Path("from"), {1, 2, 3});
  // Longer than the source, so that a copy which did not cut the old file short would leave two 9s
  // at the end.
  WriteFileBytes(dir.Path("to"), {9, 9, 9, 9, 9});
  std::string error;
  ASSERT_TRUE(CopyWholeFile(dir.Path("from"), dir.Path("to"), &error)) << error;
  EXPECT_EQ(ReadFileBytes(dir.Path("to")), (Bytes{1, 2, 3}));
  // The source has to be opened before the target is touched, or a missing source would cost the
  // target its contents.
  EXPECT_FALSE(CopyWholeFile(dir.Path("missing"), dir.Path("to"), &error));
  EXPECT_EQ(error.rfind("cannot copy " + dir.Path("missing") + " to " + dir.Path("to") + ": ", 0),
            0u)
      << error;
  EXPECT_EQ(ReadFileBytes(dir.Path("to")), (Bytes{1, 2, 3})) << "the target is left alone";
}

TEST(Folders, MakeFolderMakesTheParentsAndRefusesAFileInTheWay) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(MakeFolder(dir.Path("a/b/c"), &error)) << error;
  EXPECT_TRUE(fs::is_directory(dir.Path("a/b/c")));
  EXPECT_TRUE(MakeFolder(dir.Path("a/b"), &error)) << "one that is there already is fine";
  WriteFileText(dir.Path("file"), "x");
  // The second path has a file where a parent folder should be.
  for (const std::string& path : {dir.Path("file"), dir.Path("file/under")}) {
    EXPECT_FALSE(MakeFolder(path, &error)) << path;
    EXPECT_EQ(error.rfind("cannot make the folder " + path + ": ", 0), 0u) << error;
  }
}

TEST(Folders, AScratchFolderIsFreshPrivateBesideItsTargetAndGoesWithAllItHolds) {
  TempDir dir;
  // Lives outside the block, so the path can still be checked after both scratch folders are
  // destroyed.
  std::string first;
  {
    ScratchFolder a(dir.Path("show.ks"), ".tool-");
    ScratchFolder b(dir.Path("show.ks"), ".tool-");
    ASSERT_TRUE(a.Ok()) << a.Why();
    ASSERT_TRUE(b.Ok()) << b.Why();
    EXPECT_NE(a.Path(), b.Path());
    first = a.Path();
    EXPECT_EQ(fs::path(first).parent_path(), fs::path(dir.Path()));
    const std::string name = fs::path(first).filename().string();
    EXPECT_EQ(name.rfind(".tool-", 0), 0u) << name;
    // Six characters of prefix and six that make the name unique.
    EXPECT_EQ(name.size(), 12u) << name;
#ifndef _WIN32
    EXPECT_EQ(fs::status(first).permissions() & fs::perms::all, fs::perms::owner_all);
#endif
    // Lies in a subfolder, so removal has to go down the tree.
    WriteFileText(first + "/deep/inside.txt", "x");
  }
  EXPECT_FALSE(fs::exists(first)) << "removed with what it held";
  EXPECT_TRUE(fs::is_empty(dir.Path()));

  ScratchFolder nowhere(dir.Path("no/such/folder/show.ks"), ".tool-");
  EXPECT_FALSE(nowhere.Ok());
  EXPECT_EQ(nowhere.Path(), "");
  EXPECT_EQ(
      nowhere.Why().rfind(
          "cannot make a temporary folder beside " + dir.Path("no/such/folder/show.ks") + ": ", 0),
      0u)
      << nowhere.Why();
}

TEST(ProgramPlace, OurOwnFileAndAProgramBesideUs) {
  EXPECT_EQ(fs::path(OwnProgramPath()).stem().string(), "toolkit_tests");
  const std::string probe = ProgramBesideUs("toolkit_probe");  // the build puts them together
  // The bare name comes back when nothing is found beside the tests, as the last check shows.
  EXPECT_NE(probe, "toolkit_probe") << "found beside us, not left to the PATH";
  ProgramCapture capture;
  const ProgramRun run = RunProgram({probe, "say", "here", "", "0"}, "", &capture);
  ASSERT_TRUE(run.started) << run.error;
  EXPECT_EQ(capture.out, "here");
  EXPECT_EQ(ProgramBesideUs("no-such-program-here"), "no-such-program-here");
}

TEST(ProgramPlace, OnThePathIsSearchedFolderByFolder) {
  TempDir dir;
#ifdef _WIN32
  const char separator = ';';
  WriteFileText(dir.Path("bin/zz-tool.exe"), "");
#else
  const char separator = ':';
  WriteFileText(dir.Path("bin/zz-tool"), "");
  fs::permissions(dir.Path("bin/zz-tool"), fs::perms::owner_all);
  WriteFileText(dir.Path("bin/zz-plain"), "");  // not runnable
#endif
  fs::create_directory(dir.Path("empty"));
  const char* old = std::getenv("PATH");
  // Copied at once, since changing the environment may invalidate the pointer from getenv.
  const std::string saved = old ? old : "";
  const auto set_path = [](const std::string& value) {
#ifdef _WIN32
    _putenv_s("PATH", value.c_str());
#else
    setenv("PATH", value.c_str(), 1);
#endif
  };
  // The doubled separator makes an empty entry, which the search has to get past to reach bin.
  set_path(dir.Path("empty") + separator + separator + dir.Path("bin"));
  EXPECT_TRUE(ProgramOnPath("zz-tool"));
  EXPECT_FALSE(ProgramOnPath("zz-missing"));
#ifndef _WIN32
  EXPECT_FALSE(ProgramOnPath("zz-plain")) << "a file that cannot be run is no program";
#endif
  set_path(dir.Path("empty"));
  EXPECT_FALSE(ProgramOnPath("zz-tool"));
  // Other tests in this process share the environment. The checks above are EXPECT and not ASSERT,
  // so a failed one still reaches this line.
  set_path(saved);
}

}  // namespace
