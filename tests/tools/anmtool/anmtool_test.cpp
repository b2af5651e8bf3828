// anmtool end to end: encode -> info -> render, Targa conversion, and its exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "anm_encoder.h"
#include "kistel_archive.h"
#include "targa_fixtures.h"
#include "test_files.h"
#include "tool_run.h"

using namespace zemlo99;

namespace {

namespace fs = std::filesystem;

// Drives the anmtool binary as a separate process on small pictures made in a temporary folder,
// then checks exit codes, messages and the files written. Tool runs each command line with that
// folder as its working directory, so a plain name in the arguments and the same name passed
// through P mean one file. Pictures are held row by row as 0xRRGGBB words and travel to and from
// the tool as binary PPM. In the round trip the order counts: later renders are compared with
// earlier ones.
constexpr int kW = 64, kH = 48;

class AnmTool : public ::testing::Test {
 protected:
  std::string P(const std::string& name) const { return dir_.Path(name); }

  // Runs anmtool in the test's folder; `args` are split at spaces.
  ToolRun Tool(const std::string& args) const {
    // Made absolute because the child runs in dir_, where a path relative to the test's own folder
    // would lead elsewhere.
    std::vector<std::string> argv = {fs::absolute(ANMTOOL_PATH).string()};
    std::istringstream words(args);
    // There is no quoting, so an argument cannot hold a space; an empty string adds no arguments
    // at all.
    for (std::string word; words >> word;) argv.push_back(word);
    return RunTool(argv, dir_.Path());
  }

  void WritePpm(const std::string& name, const std::vector<uint32_t>& px, int w, int h) const {
    std::string file = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    // Red, green and blue go out as one byte each and the top byte is dropped: 0xFF102030 becomes
    // 10 20 30.
    for (uint32_t p : px) file += {char(p >> 16), char(p >> 8), char(p)};
    WriteFileText(P(name), file);
  }

  // Reads a P6 file as anmtool writes it.
  std::vector<uint32_t> ReadPpm(const std::string& name, int* w, int* h) const {
    std::istringstream in(ReadFileText(P(name)));
    std::string magic;
    int max = 0;
    in >> magic >> *w >> *h >> max;
    // Skips the single whitespace byte after the maximum. Skipping whitespace in general could
    // swallow a first pixel byte that has the value of a space or newline.
    in.get();
    EXPECT_EQ(magic, "P6");
    std::vector<uint32_t> px(static_cast<size_t>(*w * *h));
    for (auto& p : px) {
      unsigned char rgb[3];
      in.read(reinterpret_cast<char*>(rgb), 3);
      p = uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
    }
    // A read that comes up short clears good(), so a truncated picture fails here; bytes after the
    // last pixel go unnoticed.
    EXPECT_TRUE(in.good()) << name;
    return px;
  }

  TempDir dir_;
};

// Gentle gradients: red runs from 40 at xx = 0 to 40 + 63 * 180 / 64 = 217 at xx = 63, green from
// 50 to 206 down the rows. `flip` mirrors the picture left to right, which leaves green as it was.
std::vector<uint32_t> Smooth(bool flip) {
  std::vector<uint32_t> px(kW * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int xx = flip ? kW - 1 - x : x;
      px[y * kW + x] = uint32_t(40 + xx * 180 / kW) << 16 | uint32_t(50 + y * 160 / kH) << 8 |
                       uint32_t(210 - (xx + y) * 140 / (kW + kH));
    }
  return px;
}

TEST_F(AnmTool, EncodeInfoRenderRoundTrip) {
  const auto first = Smooth(false), second = Smooth(true);
  WritePpm("a.ppm", first, kW, kH);
  WritePpm("b.ppm", second, kW, kH);

  ToolRun r = Tool("encode --rle --verbose -o t.anm a.ppm b.ppm");
  ASSERT_EQ(r.code, 0) << r.err;
  // Every frame line reports its PSNR; the smooth pictures reach 30 dB.
  std::istringstream lines(r.out);
  std::string line;
  int reported = 0;
  while (std::getline(lines, line)) {
    const size_t at = line.find("PSNR ");
    if (line.rfind("frame ", 0) != 0 || at == std::string::npos) continue;
    // The 5 steps over "PSNR "; stod stops at the first character that cannot belong to the
    // number, so text after it does no harm.
    EXPECT_GE(std::stod(line.substr(at + 5)), 30.0) << line;
    ++reported;
  }
  EXPECT_EQ(reported, 2) << r.out;

  r = Tool("info t.anm");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
            "t.anm: 64x48, 2 frames, " + std::to_string(fs::file_size(P("t.anm"))) + " bytes");
  EXPECT_NE(r.out.find("frame 0: offset 44, "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("frame 1: offset "), std::string::npos) << r.out;

  // Two frames at step 2 make a period of 4: -2 is frame 1, 0x10 (16) frame 0.
  r = Tool("render --out r-%d.ppm t.anm 0 1 -2:2 0x10");
  ASSERT_EQ(r.code, 0) << r.err;
  int w = 0, h = 0;
  EXPECT_GE(FramePsnr(first.data(), ReadPpm("r-0.ppm", &w, &h).data(), first.size()), 30.0);
  EXPECT_EQ(w, kW);
  EXPECT_EQ(h, kH);
  EXPECT_GE(FramePsnr(second.data(), ReadPpm("r-1.ppm", &w, &h).data(), second.size()), 30.0);
  // Equality and not a PSNR bound: the same frame reached by another position must give the very
  // same pixels.
  EXPECT_EQ(ReadPpm("r-2.ppm", &w, &h), ReadPpm("r-1.ppm", &w, &h));
  EXPECT_EQ(ReadPpm("r-3.ppm", &w, &h), ReadPpm("r-0.ppm", &w, &h));

  // Options given with a position: frame 0 decoded with ANIM_INVERT_RGB.
  r = Tool("render --out inv.ppm t.anm 0:1:0x1");
  ASSERT_EQ(r.code, 0) << r.err;
  auto inverted = ReadPpm("inv.ppm", &w, &h);
  // XOR with 0xFFFFFF turns each channel v into 255 - v, which undoes the inversion: 0xEFDFCF goes
  // back to 0x102030.
  for (auto& p : inverted) p ^= 0xFFFFFF;
  EXPECT_EQ(inverted, ReadPpm("r-0.ppm", &w, &h));

  r = Tool("render --size 128x96 --out big.ppm t.anm 0");
  ASSERT_EQ(r.code, 0) << r.err;
  ReadPpm("big.ppm", &w, &h);
  EXPECT_EQ(w, 128);
  EXPECT_EQ(h, 96);

  r = Tool("sheet t.anm -o sheet.png");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_GT(fs::file_size(P("sheet.png")), 0u);
}

TEST_F(AnmTool, TargaFromFileAndArchive) {
  WriteFileBytes(P("pic.tga"), fixtures::TargaFile(2, 1, 32, {0xFF102030, 0xFF405060}));
  {
    KistelArchive archive;
    ASSERT_TRUE(archive.Open(P("media.ks").c_str()));
    // Added by its full path, yet the tool must find it under the bare name pic.tga.
    ASSERT_TRUE(archive.Add(P("pic.tga").c_str(), "", false));
    archive.Close();
  }
  for (const std::string args :
       {"tga pic.tga -o a.ppm", "tga --archive media.ks pic.tga -o a.ppm"}) {
    // Without this, the picture left by the first run would satisfy the check of the second.
    fs::remove(P("a.ppm"));
    const ToolRun r = Tool(args);
    ASSERT_EQ(r.code, 0) << args << r.err;
    int w = 0, h = 0;
    EXPECT_EQ(ReadPpm("a.ppm", &w, &h), (std::vector<uint32_t>{0x102030, 0x405060})) << args;
  }
  EXPECT_EQ(Tool("tga --archive none.ks pic.tga -o a.ppm").code, 1);
  EXPECT_FALSE(fs::exists(P("none.ks")));  // looking does not create an archive
  EXPECT_EQ(Tool("tga --archive media.ks other.tga -o a.ppm").code, 1);
}

TEST_F(AnmTool, ExitCodesAndMessages) {
  WriteFileText(P("bad.anm"), "Vorn Anim-format but not really");
  WritePpm("odd.ppm", std::vector<uint32_t>(6 * 6, 0x808080), 6, 6);
  // One valid grey frame of 4x2, so the failing render lines below fail over their arguments and
  // not over the file.
  WriteFileBytes(P("small.anm"),
                 EncodeAnimation({std::vector<uint32_t>(8, 0x808080)}, 4, 2, false));
  // Code 2 is for a command line that is refused as such, 1 for a well-formed one whose work
  // fails, 0 for success, help included.
  const struct {
    const char* args;
    int code;
  } cases[] = {
      {"--help", 0},
      {"render --help", 0},
      {"", 2},
      {"frobnicate", 2},
      {"info", 2},
      {"encode a.ppm", 2},  // no -o
      {"render --step 3 small.anm 0", 2},
      {"render small.anm 0:3", 2},
      {"render small.anm zero", 2},
      {"render --size 4by2 small.anm 0", 2},
      {"render --out frame.bmp small.anm 0", 2},
      {"render --options -1 small.anm 0", 2},
      {"info bad.anm", 1},  // a refused file
      {"info missing.anm", 1},
      {"render --size 6x2 small.anm 0", 1},  // neither its size nor twice it
      {"encode -o o.anm missing.png", 1},
      {"encode -o o.anm odd.ppm", 1},  // 6x6 has an odd number of 2x2 blocks
      {"tga bad.anm -o x.ppm", 1},
      {"render small.anm -3 0x7:4:0x20", 0},
  };
  for (const auto& c : cases) {
    const ToolRun r = Tool(c.args);
    EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.err;
    if (c.code == 0) continue;
    EXPECT_EQ(r.err.rfind("anmtool: ", 0), 0u) << c.args << "\n" << r.err;
    if (c.code == 2) {
      // Only usage errors are held to a single line; messages with code 1 need just the prefix.
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << "\n" << r.err;
    }
  }
}

}  // namespace
