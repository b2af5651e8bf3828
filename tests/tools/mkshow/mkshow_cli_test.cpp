// mkshow end to end: the archive it writes from defaults and from a visitor's own
// pictures and animations, and every failure it reports instead of an archive.
#include <algorithm>
#include <string>
#include <vector>

#include "anim.h"
#include "animations.h"
#include "anm_encoder.h"
#include "archive_format.h"
#include "canvas.h"
#include "image_io.h"
#include "mkshow_test_util.h"
#include "scene_style.h"
#include "song.h"

using namespace zemlo99;

namespace {

// The order in which the archive must hold its entries. The first ten are the animation slots, so
// a slot number from 0 to 9 is also an index here: slot 0 is 1.anm and slot 9 is a.anm.
const std::vector<std::string> kEntryOrder = {
    "1.anm", "2.anm", "3.anm", "4.anm",       "5.anm",  "6.anm",    "7.anm",
    "8.anm", "9.anm", "a.anm", "loading.tga", "bg.tga", "info.tga", "trellum.mod"};

class MkshowTest : public ScratchTest {
 protected:
  // Puts the program in front of the arguments and runs it in the scratch folder, so the tests
  // pass bare file names and use Path() when they open a file themselves.
  ToolRun Mkshow(std::vector<std::string> args) {
    args.insert(args.begin(), MKSHOW_BIN);
    return RunTool(args, dir_);
  }
  // A solid-colour animation of the given size and frame count.
  std::string WriteAnm(const std::string& name, int32_t w, int32_t h, int frames, uint32_t colour) {
    std::vector<std::vector<uint32_t>> f(static_cast<size_t>(frames),
                                         std::vector<uint32_t>(static_cast<size_t>(w * h), colour));
    const std::vector<uint8_t> file = EncodeAnimation(f, w, h, false);
    WriteFileBytes(Path(name), file);
    // The bare name, not the full path, so the result can go straight into mkshow's arguments.
    return name;
  }
  // Calls colour for each pixel, row by row, with (x, y) stored at y * w + x. The parameter is a
  // plain function pointer, so a lambda passed here must not capture anything.
  std::string WritePng(const std::string& name, int32_t w, int32_t h,
                       uint32_t (*colour)(int32_t, int32_t)) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w * h));
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) pixels[static_cast<size_t>(y * w + x)] = colour(x, y);
    std::string error;
    EXPECT_TRUE(WritePicture(Path(name), pixels.data(), w, h, &error)) << error;
    return name;
  }
};

std::vector<uint8_t> Bytes(const std::string& path) {
  const std::string s = ReadFileText(path);
  return {s.begin(), s.end()};
}

TEST_F(MkshowTest, WithOnlyATextTheDefaultShowCarriesTheInvitation) {
  const ToolRun r = Mkshow({"-o", "show.ks", SAMPLE_TEXT});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  KistelArchive archive;
  ASSERT_TRUE(archive.Open(Path("show.ks").c_str()));
  // Fatal, because the loop below asks for the entries 0 to 13.
  ASSERT_EQ(archive.Entries()->Count(), 14);
  for (int32_t i = 0; i < 14; ++i) {
    const KistelEntry* e = archive.Entries()->At(i);
    EXPECT_EQ(e->Name, kEntryOrder[static_cast<size_t>(i)]);
    // The method follows from the position: 0 to 9 are the animations, 10 to 12 the three
    // pictures, 13 the module, which is stored raw.
    const uint32_t method = i < 10 ? MethodVorn : i < 13 ? MethodZlib : MethodRaw;
    EXPECT_EQ(e->Flags, method) << e->Name;
  }
  archive.Close();
  EXPECT_EQ(ReadEntry(Path("show.ks"), "trellum.mod"), MakeSong());
  // Slots are named from 1 but MakeAnimation counts from 0, so 4.anm is animation 3.
  EXPECT_EQ(ReadEntry(Path("show.ks"), "4.anm"), MakeAnimation(3));
  auto info = ReadPictureEntry(Path("show.ks"), "info.tga");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Width(), kInfoWidth);
  EXPECT_EQ(info->Height(), kInfoPeriod);
  const uint32_t* px = info->Lock();
  const size_t ink = static_cast<size_t>(std::count_if(
      px, px + kInfoWidth * kInfoPeriod, [](uint32_t p) { return p != kInfoColourKey; }));
  EXPECT_GT(ink, 20000u) << "the sample's text is on the sheet";
  // No --preview was given, so no preview video may appear.
  EXPECT_FALSE(fs::exists(dir_ / "preview.mp4"));
}

// Any size and aspect: scaled to cover 640 x 480, the overhang cut evenly. The parts
// that must be cut off are red, the rest green; the windows are framed as in the
// default show, and the loading screen is the background veiled.
TEST_F(MkshowTest, ABackgroundOfAnotherSizeCoversTheScreenAndIsFramed) {
  struct Case {
    const char* name;
    int32_t w, h;
    uint32_t (*colour)(int32_t x, int32_t y);
  };
  // The larger of the two scales is the one that covers. 800 x 400 needs 1.2 for the height and
  // becomes 960 x 480; 160 columns go on each side, about 133 of the source's, so the red up to
  // 120 is cut with some to spare. 300 x 900 becomes 640 x 1920 and loses 337.5 source rows at top
  // and bottom. 3000 x 1500 shrinks by 0.32 and loses exactly the 500 red columns on each side.
  const Case cases[] = {
      {"wide.png", 800, 400,
       [](int32_t x, int32_t) -> uint32_t { return x < 120 || x >= 680 ? 0xFF0000 : 0x00A000; }},
      {"tall.png", 300, 900,
       [](int32_t, int32_t y) -> uint32_t { return y < 320 || y >= 580 ? 0xFF0000 : 0x00A000; }},
      {"small.png", 64, 48, [](int32_t, int32_t) -> uint32_t { return 0x00A000; }},
      // Shrunk by more than half: the other filter.
      {"large.png", 3000, 1500,
       [](int32_t x, int32_t) -> uint32_t { return x < 500 || x >= 2500 ? 0xFF0000 : 0x00A000; }},
  };
  WriteAnm("one.anm", 96, 72, 1, 0);  // quicker than the default show's ten
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WritePng(c.name, c.w, c.h, c.colour);
    // Each pass writes the same show.ks, so without --force the second would be refused.
    const ToolRun r = Mkshow({"--force", "--background", c.name, "--animation", "one.anm", "-o",
                              "show.ks", SAMPLE_TEXT});
    ASSERT_EQ(r.code, 0) << r.err;
    auto bg = ReadPictureEntry(Path("show.ks"), "bg.tga");
    auto loading = ReadPictureEntry(Path("show.ks"), "loading.tga");
    ASSERT_NE(bg, nullptr);
    ASSERT_NE(loading, nullptr);
    ASSERT_EQ(bg->Width(), kScreenWidth);
    ASSERT_EQ(bg->Height(), kScreenHeight);
    const uint32_t* px = bg->Lock();
    auto at = [&](int32_t x, int32_t y) { return px[y * kScreenWidth + x]; };
    // Four points lie one pixel in from the corners, where an uneven cut would show red first; the
    // other three lie outside the windows. The tolerance of 2 leaves room for rounding in the
    // scaling.
    for (auto [x, y] :
         {std::pair{1, 1}, {638, 1}, {1, 478}, {638, 478}, {320, 40}, {320, 300}, {200, 470}}) {
      const uint32_t p = at(x, y);
      EXPECT_LE(Red(p), 2) << x << "," << y;
      EXPECT_NEAR(Green(p), 0xA0, 2) << x << "," << y;
      EXPECT_LE(Blue(p), 2) << x << "," << y;
    }
    // Just outside an area lies its frame, so these two points show that the frames are drawn onto
    // the visitor's background as well.
    EXPECT_EQ(at(kScrollerArea.left - 2, 190), kFrameLight);
    EXPECT_EQ(at(kAnimationBoxArea.right + 1, 390), kFrameLight);
    EXPECT_LT(Green(at(320, 190)), 0x30) << "the scroller's dark panel";
    EXPECT_EQ(at(500, 390), 0u) << "the animation box is black";
    // This index is the pixel (1, 1), where the background's green is about 0xA0. Under the veil
    // it must be clearly darker, yet not black.
    const uint32_t veiled = loading->Lock()[kScreenWidth + 1];
    EXPECT_GT(Green(veiled), 0x10);
    EXPECT_LT(Green(veiled), 0x80);
  }
}

TEST_F(MkshowTest, FewerThanTenAnimationsCycleThroughAllTenSlots) {
  // The three differ in colour, size and frame count, so no two files have the same bytes and a
  // wrong slot cannot pass. The green one is twice the box's 96 x 72 in both directions, and that
  // size is accepted too.
  const std::vector<std::string> given = {WriteAnm("red.anm", 96, 72, 1, 0xFF0000),
                                          WriteAnm("green.anm", 192, 144, 2, 0x00FF00),
                                          WriteAnm("blue.anm", 96, 72, 3, 0x0000FF)};
  const ToolRun r = Mkshow({"--animation", given[0], "--animation", given[1], "--animation",
                            given[2], "-o", "show.ks", SAMPLE_TEXT});
  ASSERT_EQ(r.code, 0) << r.err;
  // slot % 3 repeats the given order: red goes to 1, 4, 7 and a, green to 2, 5 and 8, blue to 3, 6
  // and 9. The entries must equal the given files byte for byte, so they are stored without being
  // encoded again.
  for (size_t slot = 0; slot < 10; ++slot)
    EXPECT_EQ(ReadEntry(Path("show.ks"), kEntryOrder[slot].c_str()), Bytes(Path(given[slot % 3])))
        << kEntryOrder[slot];
}

// Every option that takes a value takes exactly one word, so the text may follow any of them.
TEST_F(MkshowTest, AnOptionTakesOneWordAndTheTextMayFollowIt) {
  WriteAnm("red.anm", 96, 72, 1, 0xFF0000);
  WriteAnm("blue.anm", 96, 72, 1, 0x0000FF);
  // The text stands between the options here. The folder out does not exist beforehand, so mkshow
  // has to create it for the archive.
  const ToolRun r = Mkshow(
      {"--animation", "red.anm", "--animation", "blue.anm", SAMPLE_TEXT, "-o", "out/zemlo99.ks"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ReadEntry(Path("out/zemlo99.ks"), "1.anm"), Bytes(Path("red.anm")));
  EXPECT_EQ(ReadEntry(Path("out/zemlo99.ks"), "2.anm"), Bytes(Path("blue.anm")));
  // blue.anm is not taken by --animation, which leaves two words where one text is expected: a
  // wrong command line, exit code 2.
  const ToolRun extra = Mkshow({"--animation", "red.anm", "blue.anm", "-o", "x.ks", SAMPLE_TEXT});
  EXPECT_EQ(extra.code, 2) << "two words after one --animation: " << extra.err;
  EXPECT_FALSE(fs::exists(dir_ / "x.ks"));
}

TEST_F(MkshowTest, AVideoIsTakenAt25FpsAndScaledForTheBox) {
  // ffmpeg draws the clip itself: two seconds at 30 frames a second, 60 frames of 160 x 120. Taken
  // at 25 a second these become the 50 frames expected below, and scaling by 0.6 gives 96 x 72.
  ASSERT_EQ(RunTool({"ffmpeg", "-v", "error", "-f", "lavfi", "-i",
                     "testsrc=size=160x120:rate=30:d=2", "clip.mp4"},
                    dir_)
                .code,
            0);
  const ToolRun r = Mkshow({"--animation", "clip.mp4", "-o", "show.ks", SAMPLE_TEXT});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<uint8_t> first = ReadEntry(Path("show.ks"), "1.anm");
  CAnim anim;
  ASSERT_TRUE(anim.LoadFromMemory(first.data(), first.size()));
  EXPECT_EQ(anim.Width(), 96);
  EXPECT_EQ(anim.Height(), 72);
  EXPECT_EQ(anim.GetFrameCount(), 50);
  // With one animation given, the last slot repeats the first.
  EXPECT_EQ(ReadEntry(Path("show.ks"), "a.anm"), first);
}

TEST_F(MkshowTest, AnExistingArchiveIsKeptUnlessForced) {
  WriteFileText(Path("show.ks"), "keep me");
  const ToolRun refused = Mkshow({"-o", "show.ks", SAMPLE_TEXT});
  EXPECT_EQ(refused.code, 1);
  // The whole of the error output is compared, so nothing else may be printed beside the refusal.
  EXPECT_EQ(refused.err, "mkshow: show.ks exists (--force replaces it)\n");
  EXPECT_EQ(ReadFileText(Path("show.ks")), "keep me");
  const ToolRun forced = Mkshow({"--force", "-o", "show.ks", SAMPLE_TEXT});
  ASSERT_EQ(forced.code, 0) << forced.err;
  EXPECT_EQ(ReadEntry(Path("show.ks"), "trellum.mod"), MakeSong());
}

TEST_F(MkshowTest, FailuresSayWhatInOneLineAndLeaveNoArchive) {
  // 200 lines are more than the sheet can hold, so this text gets past the parser and fails when
  // it is set.
  std::string long_text;
  for (int i = 1; i <= 200; ++i) long_text += "line " + std::to_string(i) + " of the invitation\n";
  WriteFileText(Path("long.txt"), long_text);
  WriteFileText(Path("chinese.txt"), "# Welcome\nGrüße aus 中国\n");
  WriteFileText(Path("junk.png"), "not a picture");
  // One byte over the limit of 262144.
  WriteFileText(Path("big.txt"), std::string(256 * 1024 + 1, 'a'));
  // Cut short inside its pixel data, and one that claims 12000 x 12000 pixels.
  WritePng("cut.png", 200, 100, [](int32_t x, int32_t y) -> uint32_t { return x * y * 977u; });
  fs::resize_file(Path("cut.png"), fs::file_size(Path("cut.png")) / 2);
  WritePng("huge.png", 2, 2, [](int32_t, int32_t) -> uint32_t { return 0; });
  {
    std::string png = ReadFileText(Path("huge.png"));
    // In a PNG the width is at byte 16 and the height at byte 20, after the 8-byte signature and
    // the first chunk's length and type, with the high byte first. 0x2EE0 is 12000, so the file
    // claims 144 million pixels. The length 4 is needed because the bytes begin with zeros.
    for (int at : {16, 20}) png.replace(static_cast<size_t>(at), 4, std::string("\0\0\x2E\xE0", 4));
    WriteFileText(Path("huge.png"), png);
  }
  WriteFileText(Path("junk.mod"), "not a module");
  WriteFileText(Path("junk.mp4"), "not a video");
  // A sound animation of the wrong size, as opposed to broken.anm below, which is no animation at
  // all.
  WriteAnm("small.anm", 64, 48, 2, 0x808080);
  WriteFileText(Path("broken.anm"), std::string(40, 'x'));
  struct Case {
    std::vector<std::string> args;
    int code;
    // A part of the message, searched for anywhere in the output. That is why long.txt appears
    // twice below: two parts of one message are checked.
    std::string says;
  };
  std::vector<std::string> eleven;
  // small.anm also has the wrong size, which would be exit code 1. The case expects code 2, so the
  // number of animations must be checked before the files are.
  for (int i = 0; i < 11; ++i) eleven.push_back("--animation"), eleven.push_back("small.anm");
  eleven.insert(eleven.end(), {"-o", "show.ks", SAMPLE_TEXT});
  // Exit code 1 stands for input that cannot be read or used, 2 for a command line that is wrong
  // in itself: too many animations, no text, no -o, or a value out of range.
  const Case cases[] = {
      {{"-o", "show.ks", "long.txt"}, 1, "long.txt needs "},
      {{"-o", "show.ks", "long.txt"}, 1, "the text from line "},
      {{"-o", "show.ks", "chinese.txt"},
       1,
       "chinese.txt line 2: the font " ZEMLO_FONT_SANS " has no U+4E2D '中'"},
      {{"-o", "show.ks", "missing.txt"}, 1, "cannot read missing.txt: No such file or directory"},
      {{"-o", "show.ks", "/dev/urandom"}, 1, "cannot read /dev/urandom: not a regular file"},
      {{"-o", "show.ks", "."}, 1, "cannot read .: not a regular file"},
      {{"-o", "show.ks", "big.txt"},
       1,
       "big.txt is larger than 256 KiB, the most an invitation text may take"},
      {{"--background", "junk.png", "-o", "show.ks", SAMPLE_TEXT},
       1,
       "cannot read junk.png: not a PNG, JPEG, TGA, BMP, GIF, PSD or PNM picture"},
      {{"--background", "cut.png", "-o", "show.ks", SAMPLE_TEXT},
       1,
       "cannot read cut.png: damaged"},
      {{"--background", "huge.png", "-o", "show.ks", SAMPLE_TEXT},
       1,
       "cannot read huge.png: 12000x12000 is more than 100 megapixels"},
      {{"--music", "/dev/zero", "-o", "show.ks", SAMPLE_TEXT},
       1,
       "cannot read /dev/zero: not a regular file"},
      {{"--loading", "missing.png", "-o", "show.ks", SAMPLE_TEXT},
       1,
       "cannot read missing.png: No such file or directory"},
      {{"--music", "junk.mod", "-o", "show.ks", SAMPLE_TEXT}, 1, "cannot play junk.mod: "},
      {{"--music", "missing.mod", "-o", "show.ks", SAMPLE_TEXT},
       1,
       "cannot read missing.mod: No such file"},
      {{"--animation", "junk.mp4", "-o", "show.ks", SAMPLE_TEXT}, 1, "ffmpeg cannot read junk.mp4"},
      {{"--animation", "missing.mp4", "-o", "show.ks", SAMPLE_TEXT},
       1,
       "cannot read missing.mp4: No such file"},
      {{"--animation", "small.anm", "-o", "show.ks", SAMPLE_TEXT},
       1,
       "small.anm is 64x48; the box shows 96x72"},
      {{"--animation", "broken.anm", "-o", "show.ks", SAMPLE_TEXT},
       1,
       "broken.anm: not a usable animation file"},
      {{"--font", "missing.ttf", "-o", "show.ks", SAMPLE_TEXT},
       1,
       "cannot open the font missing.ttf"},
      {eleven, 2, "11 animations; the show has ten slots"},
      {{"-o", "show.ks"}, 2, "TEXT"},
      {{SAMPLE_TEXT}, 2, "-o"},
      {{"--preview", "0", "-o", "show.ks", SAMPLE_TEXT}, 2, "--preview"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown + "-> " + c.says);
    const ToolRun r = Mkshow(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_TRUE(r.err.starts_with("mkshow: ")) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // Exactly one line end: a message spread over two lines fails, and so does output of another
    // program let through beside mkshow's own.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "show.ks"));
    // Looks for files named .mkshow-*, which a failed run must clear away as well as leaving no
    // show.ks. The cases share one folder, so a leftover shows up at the case that made it.
    for (const auto& entry : fs::directory_iterator(dir_))
      EXPECT_FALSE(entry.path().filename().string().starts_with(".mkshow-"))
          << "left behind: " << entry.path();
  }
}

}  // namespace
