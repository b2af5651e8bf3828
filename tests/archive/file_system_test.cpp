// FileSystemInit and FileLoad: archive first, fallback directory second, and
// the two log lines on the debug screen.
#include "file_system.h"

#include <filesystem>

#include "debug_screen.h"
#include "path_util.h"
#include "test_support.h"

using namespace zemlo99;

namespace {

// The line written at a debug screen row, up to its first empty cell (a long
// line runs on into the next row).
std::string Line(int row) {
  const uint8_t* cells = DebugCells();
  std::string text;
  // A cell is a character byte followed by an attribute byte, hence 2 * cell. The bound is the
  // last cell of the screen, so text that fills the final row cannot lead the loop out of the
  // buffer.
  for (int cell = row * kDebugColumns; cell < kDebugColumns * kDebugRows && cells[2 * cell]; ++cell)
    text += char(cells[2 * cell]);
  return text;
}

class FileLoadTest : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    // Screen on, echo off. DebugInit also blanks the rows, so the first message of a test lands in
    // row 1, below the banner.
    DebugInit(true, false);
    std::filesystem::create_directory(Path("data"));
  }
  void TearDown() override {
    // GlobalArchive outlives the fixture, so it is closed here, before the base class destructor
    // removes the directory its file is in.
    GlobalArchive.Close();
    ScratchDir::TearDown();
  }
  std::optional<Bytes> Load(const std::string& name, int32_t* length_out = nullptr) {
    // No real length is negative, so a caller that still sees -7 knows FileLoad never wrote the
    // length.
    int32_t length = -7;
    OwnedBuffer data = FileLoad(name.c_str(), length);
    if (length_out) *length_out = length;
    // A null buffer means the load failed, while a found file of zero bytes gives an empty Bytes,
    // so the tests can tell the two apart.
    if (!data) return std::nullopt;
    return Bytes(data.get(), data.get() + length);
  }
};

TEST_F(FileLoadTest, MissingArchiveIsCreatedAndDiskServesEverything) {
  WriteFileBytes(Path("data/bg.tga"), ToBytes("from disk"));
  ASSERT_TRUE(FileSystemInit(Path("zemlo99.ks").c_str(), Path("data/").c_str()));
  EXPECT_EQ(ReadFileBytes(Path("zemlo99.ks")).size(), 64u);
  EXPECT_EQ(Load("bg.tga"), ToBytes("from disk"));
  // The message has 55 characters before the path and the path has 30, so it takes 85 cells and
  // spills into row 2. Row 3 is the first that must stay blank.
  EXPECT_EQ(Line(1), "FileLoad() - bg.tga not found in archive, loading from " + Path("data/"));
  EXPECT_EQ(Line(3), "");
}

TEST_F(FileLoadTest, ArchiveComesFirst) {
  WriteFileBytes(Path("in.txt"), TextLike(5000, 1));
  WriteFileBytes(Path("empty"), {});
  {
    KistelArchive a;
    ASSERT_TRUE(a.Open(Path("z.ks").c_str()));
    a.SetMethod(MethodVorn);
    CaptureLog([&] { ASSERT_TRUE(a.Add(Path("in.txt").c_str(), "", false)); });
    a.SetMethod(MethodRaw);
    ASSERT_TRUE(a.Add(Path("empty").c_str(), "", false));
  }
  WriteFileBytes(Path("data/in.txt"), ToBytes("disk copy"));
  ASSERT_TRUE(FileSystemInit(Path("z.ks").c_str(), Path("data/").c_str()));
  int32_t length = 0;
  EXPECT_EQ(Load("in.txt", &length), TextLike(5000, 1));
  EXPECT_EQ(length, 5000);
  EXPECT_EQ(Load("empty", &length), Bytes{});
  EXPECT_EQ(length, 0);
  EXPECT_EQ(Line(1), "");  // nothing logged
}

TEST_F(FileLoadTest, NeitherPlaceLogsTwoLinesAndKeepsLength) {
  // The short relative folder keeps both messages under 80 characters (the first has 65), so the
  // second one starts in row 2.
  ASSERT_TRUE(FileSystemInit(Path("z.ks").c_str(), "data/"));
  int32_t length = 0;
  EXPECT_FALSE(Load("nothing.anm", &length));
  EXPECT_EQ(length, -7);
  EXPECT_EQ(Line(1), "FileLoad() - nothing.anm not found in archive, loading from data/");
  EXPECT_EQ(Line(2), "FileLoad() - nothing.anm not found on disk!");
}

TEST_F(FileLoadTest, UnreadableEntryFallsBackToDisk) {
  Bytes bad = ArchiveBytes({{"music.mod", "", ToBytes("not a zlib stream"), 100, 4},
                            {"Case.tga", "", ToBytes("x"), 1, 2}});
  WriteFileBytes(Path("z.ks"), bad);
  WriteFileBytes(Path("data/music.mod"), ToBytes("module"));
  WriteFileBytes(Path("data/case.tga"), ToBytes("lower"));
  ASSERT_TRUE(FileSystemInit(Path("z.ks").c_str(), Path("data/").c_str()));
  EXPECT_EQ(Load("music.mod"), ToBytes("module"));
  EXPECT_EQ(Load("case.tga"), ToBytes("lower"));  // look-up is case-sensitive
  std::filesystem::create_directory(Path("data/sub"));
  // The archive also holds a Case.tga with the content "x"; getting "sub" shows that the directory
  // part is not dropped for the look-up.
  WriteFileBytes(Path("data/sub/Case.tga"), ToBytes("sub"));
  EXPECT_EQ(Load("sub/Case.tga"), ToBytes("sub"));  // entries carry base names only
}

TEST_F(FileLoadTest, NonArchiveFailsAndIsLeftAlone) {
  const Bytes text = ToBytes(std::string(200, 't'));
  WriteFileBytes(Path("z.ks"), text);
  EXPECT_FALSE(FileSystemInit(Path("z.ks").c_str(), Path("data/").c_str()));
  EXPECT_FALSE(GlobalArchive.IsOpen());
  EXPECT_EQ(ReadFileBytes(Path("z.ks")), text);
}

TEST_F(FileLoadTest, LongNamesAreCutInTheLogButStillServed) {
  // Linux file systems commonly allow 255 bytes for one name: a file with 200 can be created, one
  // with 300 cannot exist, so the last load must fail.
  const std::string name(300, 'n');
  WriteFileBytes(Path("data/") + name.substr(0, 200), ToBytes("long"));
  ASSERT_TRUE(FileSystemInit(Path("z.ks").c_str(), Path("data/").c_str()));
  EXPECT_EQ(Load(name.substr(0, 200)), ToBytes("long"));
  EXPECT_EQ(Line(1).size(), 127u);  // cut to the 128-byte line buffer
  EXPECT_EQ(Line(1).substr(0, 33), "FileLoad() - " + name.substr(0, 20));
  EXPECT_FALSE(Load(name));
}

TEST(PathUtil, HelpersTable) {
  // BaseName and DirName split after the last '/' and treat a backslash as an ordinary character.
  // Their results joined give the input back: "a\b/c" splits into "a\b/" and "c".
  const struct {
    const char* in;
    const char* normalized;
    const char* base;
    const char* dir;
  } cases[] = {
      {"data\\bg.tga", "data/bg.tga", "data\\bg.tga", ""},
      {"data/bg.tga", "data/bg.tga", "bg.tga", "data/"},
      {"bg.tga", "bg.tga", "bg.tga", ""},
      {"/bg.tga", "/bg.tga", "bg.tga", "/"},
      {"a/b/", "a/b/", "", "a/b/"},
      {"a\\b/c", "a/b/c", "c", "a\\b/"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NormalizeSeparators(c.in, '/'), c.normalized) << c.in;
    EXPECT_EQ(BaseName(c.in), c.base) << c.in;
    EXPECT_EQ(DirName(c.in), c.dir) << c.in;
  }
  EXPECT_EQ(NormalizeSeparators("a/b\\c", '\\'), "a\\b\\c");
}

TEST(PathUtil, PrintTextWritesEveryByte) {
  // The zero in the middle shows that the length decides what is printed, not a terminator. The
  // expected string needs its explicit 5 for the same reason.
  const uint8_t bytes[] = {'h', 'i', 0, '\n', 0xFF};
  std::string traced;
  for (const LogCall& call : CaptureLogCalls([&] { PrintText(bytes, sizeof bytes); })) {
    EXPECT_EQ(call.level, LogLevel::Trace);
    traced += call.text;
  }
  EXPECT_EQ(traced, std::string("hi\0\n\xFF", 5));
}

}  // namespace
