// mkshow --release: the name from the heading, the outputs and their sums, and the
// refusals that leave nothing behind. The players are stand-ins in a source tree of
// the test's own (a copy of mkshow in tree/build/bin/ finds tree/build-win64/ and
// tree/build-web/site/), so these tests need neither cross build.
#include "release.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "mkshow_test_util.h"
#include "show_layout.h"
#include "show_video.h"
#include "windows_readme.h"

using namespace zemlo99;

namespace {

// The last row of a picture with a pixel that is not the info sheet's colour key; 0 if none.
int32_t LastInkedRow(const Surface& sheet) {
  int32_t last = 0;
  const uint32_t* px = sheet.Lock();
  for (int32_t y = 0; y < sheet.Height(); ++y)
    for (int32_t x = 0; x < sheet.Width(); ++x)
      if ((px[static_cast<size_t>(y) * static_cast<size_t>(sheet.Width()) + x] & 0xFFFFFF) !=
          kInfoColourKey)
        last = y;
  return last;
}

TEST(ReleaseName, FoldsTheHeadingToLowerCaseAsciiWithDashes) {
  const std::pair<const char*, const char*> cases[] = {
      {"Blåbær 2027", "blabaer-2027"},
      {"BLÅBÆR 2027", "blabaer-2027"},
      {"  Zemlo  99!! ", "zemlo-99"},
      {"Straße & Café — Łódź", "strasse-cafe-lodz"},
      {"Ørsted_Party.2027", "orsted-party-2027"},
      {"中文", ""},
      {"", ""},
      // Bytes that are not UTF-8 separate words, as a sign does: a cut-off sequence at the
      // end or in the middle, stray continuation bytes, an overlong 'A' (no letter).
      {"Bl\xC3", "bl"},
      {"Bl\xE5\x80"
       "baer 99",
       "bl-baer-99"},
      {"\x80\xFF"
       "Party\xBF",
       "party"},
      {"Ov\xC1\x81"
       "r",
       "ov-r"},
  };
  for (const auto& [heading, name] : cases) EXPECT_EQ(ReleaseName(heading), name) << heading;
  EXPECT_EQ(FirstHeading("\xEF\xBB\xBFsome text\n## Schedule\n# Blåbær 2027\n# Later\n"),
            "Blåbær 2027");
  EXPECT_EQ(FirstHeading("no heading here\n"), "");
}

// The README of the Windows zip: the release's title, the running and options sections of
// the Windows intro's README with the intro and its folder renamed, in CR LF.
TEST(WindowsReadme, TitlesTheRunningAndOptionsSectionsForTheRelease) {
  struct Case {
    const char* title;
    const char* starts;
  };
  const Case cases[] = {
      {"Party 27", "Party 27\r\n========\r\n\r\nAn invitation intro, made with Zemlo 99.\r\n"},
      {"", "party-27\r\n========\r\n\r\n"},
      {"X", "X\r\n===\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const std::string text = WindowsReadme(c.title, "party-27");
    EXPECT_TRUE(text.starts_with(c.starts)) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
              std::count(text.begin(), text.end(), '\r'));
    EXPECT_TRUE(text.ends_with("\r\n")) << text;
    EXPECT_FALSE(text.ends_with("\r\n\r\n")) << text;
    for (const char* has :
         {"\r\nRunning it\r\n----------\r\n", "\r\nOptions\r\n-------\r\n", "party-27.exe",
          "cd party-27\r\n", "zemlo99.ks from the folder", "Loop demo", "Alt+F4"})
      EXPECT_NE(text.find(has), std::string::npos) << has;
    // The Windows build's own programs and folder are not in a release's zip.
    for (const char* not_there : {"zemlo99.exe", "cd zemlo99", "kistel", "What is in this folder"})
      EXPECT_EQ(text.find(not_there), std::string::npos) << not_there;
  }
}

class ReleaseTest : public ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    const fs::path bin = dir_ / "tree" / "build" / "bin";
    fs::create_directories(bin);
    fs::copy_file(MKSHOW_BIN, bin / "mkshow");
    fs::copy_file(CAPTURE_BIN, bin / "zemlo99-capture");
    fs::permissions(bin / "mkshow", fs::perms::owner_all, fs::perm_options::add);
    fs::create_directories(dir_ / "tree" / "build-win64" / "zemlo99");
    WriteFileText(Path("tree/build-win64/zemlo99/zemlo99.exe"), "MZ the intro");
    fs::create_directories(dir_ / "tree" / "build-web" / "site");
    fs::copy_file(WEB_PAGE, dir_ / "tree" / "build-web" / "site" / "index.html");
    WriteFileText(Path("tree/build-web/site/zemlo99.js"), "var program = '</script>';\n");
    WriteFileText(Path("tree/build-web/site/zemlo99.wasm"), std::string("\0asm\1\0\0\0", 8));
    WriteFileText(Path("short.txt"), "# Blåbær 2027\n");
  }
  ToolRun Mkshow(std::vector<std::string> args) {
    args.insert(args.begin(), (dir_ / "tree" / "build" / "bin" / "mkshow").string());
    return RunTool(args, dir_);
  }
  std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder))
      names.push_back(fs::relative(e.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Nothing of ours left beside the release folder.
  void ExpectNoScratch() {
    for (const auto& e : fs::directory_iterator(dir_))
      EXPECT_FALSE(e.path().filename().string().starts_with(".mkshow-")) << e.path();
  }
};

TEST_F(ReleaseTest, WritesTheZipsThePagesAndTheirSums) {
  const ToolRun r = Mkshow({"--no-video", "--release", "out", SAMPLE_TEXT});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(
      Listing(dir_ / "out"),
      (std::vector<std::string>{"SHA256SUMS", "blabaer-2027-web", "blabaer-2027-web.zip",
                                "blabaer-2027-web/data", "blabaer-2027-web/data/files.txt",
                                "blabaer-2027-web/index.html", "blabaer-2027-web/zemlo99.js",
                                "blabaer-2027-web/zemlo99.ks", "blabaer-2027-web/zemlo99.wasm",
                                "blabaer-2027-windows.zip", "blabaer-2027.html", "zemlo99.ks"}));
  ExpectNoScratch();
  // The folder is readable by whoever serves or copies it, as any new folder
  // is: not left private like the temporary folder it was made in.
  fs::create_directory(dir_ / "plain");
  EXPECT_EQ(fs::status(dir_ / "out").permissions(), fs::status(dir_ / "plain").permissions());
  // The sums hold for every file.
  EXPECT_EQ(RunTool({"sha256sum", "--quiet", "-c", "SHA256SUMS"}, dir_ / "out").code, 0);
  const std::string sums = ReadFileText(Path("out/SHA256SUMS"));
  EXPECT_EQ(std::count(sums.begin(), sums.end(), '\n'), 9) << sums;

  // The Windows zip: one folder with the intro renamed, the show, data/ and a CR LF README.
  ASSERT_EQ(RunTool({"unzip", "-q", "out/blabaer-2027-windows.zip", "-d", "win"}, dir_).code, 0);
  EXPECT_EQ(Listing(dir_ / "win"),
            (std::vector<std::string>{"blabaer-2027", "blabaer-2027/LICENSES.txt",
                                      "blabaer-2027/README.txt", "blabaer-2027/blabaer-2027.exe",
                                      "blabaer-2027/data", "blabaer-2027/zemlo99.ks"}));
  EXPECT_EQ(ReadFileText(Path("win/blabaer-2027/blabaer-2027.exe")), "MZ the intro");
  EXPECT_EQ(ReadFileText(Path("win/blabaer-2027/zemlo99.ks")),
            ReadFileText(Path("out/zemlo99.ks")));
  const std::string readme = ReadFileText(Path("win/blabaer-2027/README.txt"));
  EXPECT_NE(readme.find("blabaer-2027.exe"), std::string::npos);
  EXPECT_EQ(std::count(readme.begin(), readme.end(), '\n'),
            std::count(readme.begin(), readme.end(), '\r'));
  EXPECT_NE(readme.find("\r\n"), std::string::npos);
  // The licences of what the zip holds, in the same line ends: SDL2's among them.
  const std::string licences = ReadFileText(Path("win/blabaer-2027/LICENSES.txt"));
  EXPECT_NE(licences.find("Files: SDL2\r\n"), std::string::npos);
  EXPECT_EQ(std::count(licences.begin(), licences.end(), '\n'),
            std::count(licences.begin(), licences.end(), '\r'));

  // The web folder: the heading as the title; its zip holds the same folder.
  const std::string page = ReadFileText(Path("out/blabaer-2027-web/index.html"));
  EXPECT_NE(page.find("<title>BLÅBÆR 2027</title>"), std::string::npos);
  EXPECT_NE(page.find("<script src=\"zemlo99.js\"></script>"), std::string::npos);
  ASSERT_EQ(RunTool({"unzip", "-q", "out/blabaer-2027-web.zip", "-d", "web"}, dir_).code, 0);
  EXPECT_EQ(ReadFileText(Path("web/blabaer-2027-web/index.html")), page);

  // The one-file page: no file it would fetch; the program inline, its "</script>"
  // escaped; the program and the show as base64.
  const std::string one = ReadFileText(Path("out/blabaer-2027.html"));
  EXPECT_EQ(one.find("<script src="), std::string::npos);
  EXPECT_NE(one.find("var program = '<\\/script>';"), std::string::npos);
  EXPECT_NE(one.find("wasm: \"AGFzbQEAAAA=\""), std::string::npos);
  EXPECT_GT(one.size(), fs::file_size(dir_ / "out" / "zemlo99.ks") * 4 / 3);
}

TEST_F(ReleaseTest, RefusalsSayWhyAndWriteNothing) {
  if (fs::exists(kInstalledPlayers)) GTEST_SKIP() << "the installed players would be found";
  fs::create_directories(dir_ / "kept");
  WriteFileText(Path("kept/mine.txt"), "mine");
  fs::remove_all(dir_ / "tree" / "build-win64");
  // The browser build without its program: an incomplete player is a missing one.
  fs::remove(dir_ / "tree" / "build-web" / "site" / "zemlo99.wasm");
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string says;
    const char* dir;
  };
  const Case cases[] = {
      {{"--no-video", "--release", "out", SAMPLE_TEXT}, 1, "no Windows player", "out"},
      {{"--no-video", "--release", "out", SAMPLE_TEXT}, 1, "make windows", "out"},
      {{"--no-video", "--release", "out", SAMPLE_TEXT}, 1, "zemlo99-players", "out"},
      {{"--no-windows", "--no-video", "--release", "out", SAMPLE_TEXT},
       1,
       "no browser player",
       "out"},
      {{"--no-windows", "--no-video", "--release", "out", SAMPLE_TEXT}, 1, "make web", "out"},
      {{"--no-windows", "--no-video", "--release", "kept", SAMPLE_TEXT},
       1,
       "kept exists and is not empty (--force replaces it)",
       nullptr},
      {{"--release", "out", SAMPLE_TEXT, "-o", "x.ks"}, 2, "-o", "out"},
      {{SAMPLE_TEXT}, 2, "give -o ARCHIVE or --release DIR", "out"},
      {{"--no-web", "-o", "x.ks", SAMPLE_TEXT}, 2, "go with --release", "x.ks"},
      {{"--name", "../up", "--release", "out", SAMPLE_TEXT}, 2, "--name takes", "out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const ToolRun r = Mkshow(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_TRUE(r.err.starts_with("mkshow: ")) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    if (c.dir) {
      EXPECT_FALSE(fs::exists(dir_ / c.dir));
    }
    ExpectNoScratch();
  }
  EXPECT_EQ(Listing(dir_ / "kept"), std::vector<std::string>{"mine.txt"});
  // --force replaces the folder as a whole.
  WriteFileText(Path("tree/build-web/site/zemlo99.wasm"), std::string("\0asm\1\0\0\0", 8));
  const ToolRun forced =
      Mkshow({"--force", "--no-windows", "--no-video", "--release", "kept/", "short.txt"});
  ASSERT_EQ(forced.code, 0) << forced.err;
  EXPECT_FALSE(fs::exists(dir_ / "kept" / "mine.txt"));
  EXPECT_TRUE(fs::exists(dir_ / "kept" / "blabaer-2027.html"));
  ExpectNoScratch();
}

// The video is one whole pass: until the text's last line has left the window. A text
// of one heading keeps that short.
TEST_F(ReleaseTest, TheVideoIsOneWholePassWithSound) {
  const ToolRun r =
      Mkshow({"--no-windows", "--no-web", "--name", "short", "--release", "out", "short.txt"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Listing(dir_ / "out"),
            (std::vector<std::string>{"SHA256SUMS", "short.mp4", "zemlo99.ks"}));
  const std::unique_ptr<Surface> info = ReadPictureEntry(Path("out/zemlo99.ks"), "info.tga");
  ASSERT_TRUE(info);
  const double pass = PassSeconds(LastInkedRow(*info), 50);
  EXPECT_GT(pass, 5.0);
  EXPECT_LT(pass, 30.0);
  const ToolRun probe =
      RunTool({"ffprobe", "-v", "error", "-show_entries", "stream=codec_name:format=duration",
               "-of", "default=noprint_wrappers=1:nokey=1", "out/short.mp4"},
              dir_);
  ASSERT_EQ(probe.code, 0) << probe.err;
  EXPECT_TRUE(probe.out.starts_with("h264\naac\n")) << probe.out;
  const double duration = std::stod(probe.out.substr(probe.out.rfind("\n", probe.out.size() - 2)));
  // The loading screen comes before the pass's clock starts: a few frames more.
  EXPECT_GE(duration, pass - 0.02);
  EXPECT_LT(duration, pass + 1.0);
  const ToolRun loud = RunTool({"ffmpeg", "-v", "info", "-nostats", "-i", "out/short.mp4", "-vn",
                                "-af", "volumedetect", "-f", "null", "-"},
                               dir_);
  const size_t at = loud.err.find("max_volume: ");
  ASSERT_NE(at, std::string::npos) << loud.err;
  EXPECT_GT(std::stod(loud.err.substr(at + 12)), -40.0) << "the music is heard";
}

}  // namespace
