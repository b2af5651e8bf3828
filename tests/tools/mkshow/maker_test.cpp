// The show maker called with bytes alone (no paths, no programs): the archive mkshow
// writes from the same files, and the same bytes from the same input every time, for
// the show and for the release's files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "anm_encoder.h"
#include "archive_format.h"
#include "default_fonts.h"
#include "image_io.h"
#include "mkshow_test_util.h"
#include "release_files.h"
#include "show_layout.h"
#include "show_media.h"
#include "song.h"

using namespace zemlo99;

namespace {

std::vector<uint8_t> FileBytes(const std::string& path) {
  const std::string text = ReadFileText(path);
  return {text.begin(), text.end()};
}

// Two seconds of a moving gradient, 96 x 72.
std::vector<std::vector<uint32_t>> Frames(int shift) {
  // 50 frames are two seconds at 25 a second. The shift moves red alone, so two calls with
  // different shifts give different clips. With shift 7, pixel (10, 4) of frame 2 has red 20 + 10
  // + 7 = 37, green 12 + 2 = 14 and blue 10 ^ 4 = 14. The masks wrap red and green at 256, so
  // neither spills into the channel above.
  std::vector<std::vector<uint32_t>> frames(50);
  for (size_t n = 0; n < frames.size(); ++n)
    for (int32_t y = 0; y < kAnimationHeight; ++y)
      for (int32_t x = 0; x < kAnimationWidth; ++x)
        frames[n].push_back(uint32_t((x * 2 + int(n) * 5 + shift) & 0xFF) << 16 |
                            uint32_t((y * 3 + int(n)) & 0xFF) << 8 | uint32_t(x ^ y));
  return frames;
}

class MakerTest : public ScratchTest {
 protected:
  // Puts the picture, the module and the animation on disk, where both the mkshow program and
  // Input() read them; the two routes then start from the same bytes.
  void SetUp() override {
    ScratchTest::SetUp();
    Picture party(800, 600);
    // Multiplies before dividing: x = 400 gives 102000 / 799 = 127, while 400 / 799 would already
    // be 0. The last column and row reach 255.
    for (int32_t y = 0; y < party.height; ++y)
      for (int32_t x = 0; x < party.width; ++x)
        party.At(x, y) = uint32_t(x * 255 / 799) << 16 | uint32_t(y * 255 / 599) << 8 | 0x40;
    std::string error;
    ASSERT_TRUE(
        WritePicture(Path("party.png"), party.pixels.data(), party.width, party.height, &error))
        << error;
    const std::vector<uint8_t> song = MakeSong();
    WriteFileText(Path("song.mod"), std::string(song.begin(), song.end()));
    const std::vector<uint8_t> anm =
        EncodeAnimation(Frames(0), kAnimationWidth, kAnimationHeight, true);
    WriteFileText(Path("clip.anm"), std::string(anm.begin(), anm.end()));
  }

  // The input mkshow reads from the files above, given to the maker as bytes.
  ShowInput Input() {
    // Reads the files again on each call, so two calls share no buffers. The second animation is
    // handed over as frames, not as a file, and its shift of 7 makes it differ from clip.anm.
    ShowInput in;
    in.fonts = ReadDefaultFonts();
    in.text = {SAMPLE_TEXT, FileBytes(SAMPLE_TEXT)};
    in.background = {Path("party.png"), FileBytes(Path("party.png"))};
    in.music = {Path("song.mod"), FileBytes(Path("song.mod"))};
    in.animations.push_back(ShowAnimation::File(Path("clip.anm"), FileBytes(Path("clip.anm"))));
    in.animations.push_back(ShowAnimation::Frames("moving", Frames(7)));
    return in;
  }
};

TEST_F(MakerTest, MakesTheArchiveMkshowWritesFromTheSameFiles) {
  ShowInput in = Input();
  in.animations.pop_back();  // mkshow is given the animation file alone
  // Runs in the scratch folder, so the bare names find the files SetUp wrote.
  const ToolRun r = RunTool({MKSHOW_BIN, "--background", "party.png", "--music", "song.mod",
                             "--animation", "clip.anm", "-o", "show.ks", SAMPLE_TEXT},
                            dir_);
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<uint8_t> written = FileBytes(Path("show.ks"));
  // The header is decoded straight from the buffer, so the buffer must be long enough first.
  ASSERT_GE(written.size(), kArchiveHeaderSize);
  ArchiveHeader header;
  ASSERT_TRUE(DecodeArchiveHeader(written.data(), header));

  std::vector<ShowFile> files;
  MadeShow made;
  std::string error;
  ASSERT_TRUE(MakeShowFiles(in, &files, &made, &error)) << error;
  std::vector<uint8_t> packed;
  // Packs with the date read from mkshow's own archive; with any other date the two could differ
  // although their contents agree.
  ASSERT_TRUE(PackShowArchive(files, header.DateA, "show.ks", &packed, &error)) << error;
  EXPECT_EQ(packed.size(), written.size());
  // Compared inside EXPECT_TRUE so that a mismatch prints this sentence and not the elements of
  // two archives.
  EXPECT_TRUE(packed == written) << "the maker's archive differs from mkshow's";
  EXPECT_EQ(made.title, "BLÅBÆR 2027");
}

TEST_F(MakerTest, TheSameInputGivesTheSameBytes) {
  // A fixed date, so the day the test runs on does not reach the bytes.
  const DateStamp date{2027, 7, 20};
  std::vector<std::vector<uint8_t>> archives;
  std::vector<std::vector<ReleaseFile>> releases;
  // Both rounds do everything again, from reading the input to the release files, with fresh
  // variables. State left over from the first round would show up as a difference.
  for (int run = 0; run < 2; ++run) {
    std::vector<ShowFile> files;
    MadeShow made;
    std::string error;
    ASSERT_TRUE(MakeShowFiles(Input(), &files, &made, &error)) << error;
    archives.emplace_back();
    ASSERT_TRUE(PackShowArchive(files, date, "show.ks", &archives.back(), &error)) << error;
    ReleasePlayers players;
    players.windows = players.web = true;
    players.windows_exe = {'M', 'Z'};
    players.page = ReadFileText(WEB_PAGE);
    players.script = "var program;\n";
    // The length is given because the bytes begin with a zero, at which a plain C string would
    // end. The eight bytes are WebAssembly's magic number and version 1.
    players.wasm = std::string("\0asm\1\0\0\0", 8);
    releases.emplace_back();
    ASSERT_TRUE(
        MakeReleaseFiles(archives.back(), "party", "Party", players, &releases.back(), &error))
        << error;
  }
  EXPECT_TRUE(archives[0] == archives[1]);
  // The loop indexes both lists by the same number, so their sizes must agree first.
  ASSERT_EQ(releases[0].size(), releases[1].size());
  for (size_t i = 0; i < releases[0].size(); ++i) {
    SCOPED_TRACE(releases[0][i].path);
    EXPECT_EQ(releases[0][i].path, releases[1][i].path);
    EXPECT_TRUE(releases[0][i].bytes == releases[1][i].bytes);
  }
}

// The zips as unzip sees them: every entry in sorted order, dated 1980-01-01 00:00,
// the folders as folders.
TEST_F(MakerTest, ZipsAreSortedAndDatedAlike) {
  ReleasePlayers players;
  players.windows = true;
  players.windows_exe = {'M', 'Z'};
  std::vector<ReleaseFile> files;
  std::string error;
  // Three bytes serve as the archive: they are packed as they are and looked for again in the
  // unpacked zemlo99.ks at the end.
  ASSERT_TRUE(MakeReleaseFiles({1, 2, 3}, "party", "Party", players, &files, &error)) << error;
  const auto zip = std::find_if(files.begin(), files.end(),
                                [](const ReleaseFile& f) { return f.path == "party-windows.zip"; });
  ASSERT_NE(zip, files.end());
  WriteFileText(Path("party.zip"), std::string(zip->bytes.begin(), zip->bytes.end()));
  // -Z1 prints bare names, one per line, in the order the zip lists them. Folders show as names
  // ending in a slash.
  const ToolRun names = RunTool({"unzip", "-Z1", "party.zip"}, dir_);
  ASSERT_EQ(names.code, 0) << names.err;
  EXPECT_EQ(names.out,
            "party/\nparty/LICENSES.txt\nparty/README.txt\nparty/data/\nparty/party.exe\n"
            "party/zemlo99.ks\n");
  // -T prints times as yyyymmdd.hhmmss, so the date wanted can be searched for as fixed text.
  const ToolRun listing = RunTool({"unzip", "-Z", "-T", "party.zip"}, dir_);
  ASSERT_EQ(listing.code, 0) << listing.err;
  // names.out has one line end per entry, six here, and the listing must hold the same number of
  // 1980 stamps. One entry with another date makes the counts differ.
  EXPECT_EQ(std::count_if(names.out.begin(), names.out.end(), [](char c) { return c == '\n'; }),
            [&] {
              size_t n = 0;
              for (size_t at = 0;
                   (at = listing.out.find("19800101.000000", at)) != std::string::npos; ++at)
                ++n;
              // count_if returns a signed number; the cast avoids comparing it with an unsigned
              // one.
              return static_cast<long>(n);
            }());
  ASSERT_EQ(RunTool({"unzip", "-q", "party.zip", "-d", "out"}, dir_).code, 0);
  // No file in the listing lies under data, so the folder exists here only because the zip has an
  // entry for it.
  EXPECT_TRUE(fs::is_directory(dir_ / "out" / "party" / "data"));
  EXPECT_EQ(ReadFileText(Path("out/party/zemlo99.ks")), std::string("\1\2\3"));
}

}  // namespace
