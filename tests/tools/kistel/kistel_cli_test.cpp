// The kistel tool, run as users' scripts run it: arguments in, exit code,
// standard output and standard error out.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"
#include "tool_run.h"

using namespace zemlo99;

namespace {

// Runs the kistel binary as a separate process for each command and judges it by its exit code,
// its output and the files on disk. Tests that need an ordinary archive build it with the tool
// itself: create makes x.ks in the scratch folder, add fills it, and later commands rely on what
// the earlier ones stored, so their order matters. Archives with broken or odd entries come from
// ArchiveBytes instead. Code 2 marks a command line that is refused, 1 a command that failed.
ToolRun Kistel(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {KISTEL_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunTool(argv);
}

class KistelCli : public ScratchDir {
 protected:
  std::string ks() { return Path("x.ks"); }
  // For commands that were understood but failed, so code 2 does not pass. The prefix must open
  // the message, while `fragment` may stand anywhere in it.
  void ExpectFailure(const ToolRun& run, const std::string& fragment) {
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_EQ(run.err.rfind("kistel: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(fragment), std::string::npos) << run.err;
  }
};

TEST_F(KistelCli, UsageErrorsAreOneLineExitTwo) {
  // The files named here are not created first: each line has to be refused for its form, with
  // code 2. vorn is tried with neither direction and with both.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"create"},
      {"add", "x.ks"},
      {"add", "--method", "lzma", "x.ks", "f"},
      {"cat", "x.ks"},
      {"delete", "x.ks"},
      {"vorn", "in", "out"},
      {"vorn", "-c", "-d", "in", "out"},
      {"list", "--bogus", "x.ks"},
  };
  for (const auto& args : cases) {
    const ToolRun run = Kistel(args);
    // The first case has no arguments, so args[0] needs the guard.
    EXPECT_EQ(run.code, 2) << (args.empty() ? "" : args[0]);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  const ToolRun help = Kistel({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("create"), std::string::npos);
}

TEST_F(KistelCli, CreateAddListCatRoundTrip) {
  ASSERT_EQ(Kistel({"create", ks()}).code, 0);
  // An empty archive takes 64 bytes, which is why the first entry's offset is 64 further down.
  EXPECT_EQ(ReadFileBytes(ks()).size(), 64u);
  ExpectFailure(Kistel({"create", ks()}), "exists");

  // The text shrinks and the noise does not, so the two take different ways through the storage
  // methods.
  const Bytes text = TextLike(30000, 1), noise = RandomBytes(5000, 2);
  WriteFileBytes(Path("t.txt"), text);
  WriteFileBytes(Path("n.bin"), noise);
  WriteFileBytes(Path("r.txt"), text);
  EXPECT_EQ(Kistel({"add", ks(), Path("t.txt")}).code, 0);  // zlib by default
  EXPECT_EQ(
      Kistel({"add", "--method", "vorn", "--extra", "made by hand", "--check", ks(), Path("n.bin")})
          .code,
      0);
  EXPECT_EQ(Kistel({"add", "--method", "raw", ks(), Path("r.txt")}).code, 0);

  const ToolRun tsv = Kistel({"list", "--tsv", ks()});
  EXPECT_EQ(tsv.code, 0);
  std::vector<std::string> lines;
  // Only text ended by a newline becomes a line, so an unfinished last line would be missing from
  // the count.
  for (size_t at = 0, end; (end = tsv.out.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(tsv.out.substr(at, end - at));
  ASSERT_EQ(lines.size(), 3u) << tsv.out;
  // The columns are name, size, stored size, method, offset and extra text. The zlib size is left
  // open, so the checks cover what stands on either side of it: 30000 before, method 4 at offset
  // 64 after.
  EXPECT_EQ(lines[0].rfind("t.txt\t30000\t", 0), 0u);
  EXPECT_NE(lines[0].find("\t4\t64\t"), std::string::npos);
  EXPECT_EQ(lines[1].rfind("n.bin\t5000\t5000\t2\t", 0), 0u) << lines[1];  // --check stored it raw
  // The extra text is the last column, and "made by hand" is 12 characters long.
  EXPECT_EQ(lines[1].substr(lines[1].size() - 12), "made by hand");
  EXPECT_EQ(lines[2].rfind("r.txt\t30000\t30000\t2\t", 0), 0u);

  const ToolRun table = Kistel({"list", ks()});
  EXPECT_EQ(table.code, 0);
  EXPECT_NE(table.out.find("zlib"), std::string::npos);

  for (const auto& [name, content] :
       {std::pair{"t.txt", text}, {"n.bin", noise}, {"r.txt", text}}) {
    const ToolRun cat = Kistel({"cat", ks(), name});
    EXPECT_EQ(cat.code, 0);
    EXPECT_EQ(ToBytes(cat.out), content) << name;
  }
}

TEST_F(KistelCli, FailuresSayWhatWentWrong) {
  ASSERT_EQ(Kistel({"create", ks()}).code, 0);
  // Three bytes are too few for zlib to shrink, which is the failure wanted below.
  WriteFileBytes(Path("tiny"), ToBytes("abc"));
  WriteFileBytes(Path("ok"), ToBytes("fine content"));
  ASSERT_EQ(Kistel({"add", "--method", "raw", ks(), Path("ok")}).code, 0);
  ExpectFailure(Kistel({"add", ks(), Path("tiny")}),
                "tiny: zlib cannot store this file: does not compress");
  ExpectFailure(Kistel({"add", "--method", "raw", ks(), Path("ok")}), "ok is already in");
  ExpectFailure(Kistel({"add", ks(), Path("missing")}), "missing: not found");
  // Nothing was encoded, so no progress line is ended either.
  const ToolRun missing_vorn = Kistel({"add", "--method", "vorn", ks(), Path("missing")});
  ExpectFailure(missing_vorn, "missing: not found");
  EXPECT_EQ(missing_vorn.out, "");
  ExpectFailure(Kistel({"cat", ks(), "absent"}), "absent is not in");
  ExpectFailure(Kistel({"delete", ks(), "absent"}), "absent is not in");
  ExpectFailure(Kistel({"list", Path("none.ks")}), "none.ks");
  // Listing must not create the archive it was asked to look at.
  EXPECT_FALSE(std::filesystem::exists(Path("none.ks")));
  // Longer than the 64 bytes of an empty archive, so its content and not its length is what gets
  // refused.
  WriteFileBytes(Path("text.ks"), ToBytes(std::string(100, 'x')));
  ExpectFailure(Kistel({"list", Path("text.ks")}), "text.ks: not a Kistel archive");
  WriteFileBytes(Path("damaged.ks"), ArchiveBytes({{"cut", "", ToBytes("data"), 4, 2, 30}}));
  ExpectFailure(Kistel({"list", Path("damaged.ks")}), "damaged.ks: archive is damaged");

  // Both entries fail only when they are read: "broken" claims to be 50 bytes stored with method
  // 4, zlib, but holds plain text, and "odd" names method 8, which the tool does not know.
  WriteFileBytes(Path("bad.ks"), ArchiveBytes({{"broken", "", ToBytes("garbage"), 50, 4},
                                               {"odd", "", ToBytes("data"), 4, 8}}));
  ExpectFailure(Kistel({"cat", Path("bad.ks"), "broken"}),
                "broken in " + Path("bad.ks") + " is unreadable: archive is damaged");
  ExpectFailure(Kistel({"extract", "-C", Path(), Path("bad.ks"), "odd"}),
                "unreadable: unknown storage method");
  // extract does not make the folder given with -C; a missing one is a failure.
  ExpectFailure(Kistel({"extract", "-C", Path("no/such/dir"), ks(), "ok"}),
                "cannot write " + Path("no/such/dir/ok"));
  WriteFileBytes(Path("bad.vorn"), ToBytes("VORN\x05\0\0\0garbage"));
  ExpectFailure(Kistel({"vorn", "-d", Path("bad.vorn"), Path("out")}), "VORN");
}

TEST_F(KistelCli, ExtractAndDelete) {
  ASSERT_EQ(Kistel({"create", ks()}).code, 0);
  const Bytes a = TextLike(4000, 1), b = RandomBytes(3000, 2);
  WriteFileBytes(Path("a"), a);
  WriteFileBytes(Path("b"), b);
  ASSERT_EQ(Kistel({"add", "--method", "vorn", ks(), Path("a")}).code, 0);
  ASSERT_EQ(Kistel({"add", "--method", "raw", ks(), Path("b")}).code, 0);
  // The target folders have to exist before extract is run.
  std::filesystem::create_directory(Path("all"));
  std::filesystem::create_directory(Path("one"));
  EXPECT_EQ(Kistel({"extract", "-C", Path("all"), ks()}).code, 0);
  EXPECT_EQ(ReadFileBytes(Path("all/a")), a);
  EXPECT_EQ(ReadFileBytes(Path("all/b")), b);
  // The slash at the end of the folder must make no difference, and naming one entry must leave
  // the other out.
  EXPECT_EQ(Kistel({"extract", "-C", Path("one/"), ks(), "b"}).code, 0);
  EXPECT_FALSE(std::filesystem::exists(Path("one/a")));
  EXPECT_EQ(ReadFileBytes(Path("one/b")), b);

  const ToolRun del = Kistel({"delete", ks(), "a"});
  EXPECT_EQ(del.code, 0);
  EXPECT_EQ(del.out.rfind("Offset: 0x00000040\n", 0), 0u);
  // "b" was stored behind "a"; with "a" gone it has moved down to offset 64, the place that "a"
  // held.
  EXPECT_EQ(Kistel({"list", "--tsv", ks()}).out, "b\t3000\t3000\t2\t64\t\n");

  // An entry called ".." would lead out of the target folder, so extract has to fail on it.
  WriteFileBytes(Path("evil.ks"), ArchiveBytes({{"..", "", ToBytes("1"), 1, 2}}));
  std::filesystem::create_directory(Path("evil"));
  ExpectFailure(Kistel({"extract", "-C", Path("evil"), Path("evil.ks")}), "..");
}

TEST_F(KistelCli, VornStreamsRoundTrip) {
  for (const Bytes& content :
       {Bytes{}, ToBytes("abc"), TextLike(50000, 3), RandomBytes(40000, 4)}) {
    // The same three files serve every content, so each run must also replace what the last one
    // left: 40000 bytes of noise follow 50000 of text.
    WriteFileBytes(Path("in"), content);
    ASSERT_EQ(Kistel({"vorn", "-c", Path("in"), Path("in.vorn")}).code, 0);
    ASSERT_EQ(Kistel({"vorn", "-d", Path("in.vorn"), Path("back")}).code, 0);
    EXPECT_EQ(ReadFileBytes(Path("back")), content);
  }
  WriteFileBytes(Path("abc"), ToBytes("abc"));
  ASSERT_EQ(Kistel({"vorn", "-c", Path("abc"), Path("abc.vorn")}).code, 0);
  // Pins the stream byte for byte: the letters VORN, the unpacked length 3 in four bytes, lowest
  // first, then the packed data. An encoder that packs differently fails here even if its streams
  // still round-trip.
  EXPECT_EQ(ReadFileBytes(Path("abc.vorn")),
            Bytes({'V', 'O', 'R', 'N', 3, 0, 0, 0, 0x00, 0xC3, 0x11, 0x98, 0xC8, 0x08}));
}

}  // namespace
