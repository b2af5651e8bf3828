// The files mkmedia wrote for the run folder: the same bytes on every run, pictures of
// the right size with the colour key where the intro needs it, animations the intro
// can play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "animations.h"
#include "media_test_util.h"
#include "picture.h"

using namespace zemlo99;

namespace {

const std::string kDir = MEDIA_DIR;
constexpr uint32_t kKey = 0x00FF00FF;

// Reads a 24-bit, uncompressed, bottom-up Targa file as the intro does.
Picture ReadTarga(const std::string& path) {
  std::vector<uint8_t> f = ReadFileBytes(path);
  Picture p;
  if (f.size() < 18 || f[2] != 2 || f[16] != 24) return p;
  p.width = static_cast<int32_t>(Le16(f, 12));
  p.height = static_cast<int32_t>(Le16(f, 14));
  if (f.size() != 18 + static_cast<size_t>(p.width) * p.height * 3) return {};
  p.pixels.resize(static_cast<size_t>(p.width) * p.height);
  for (int32_t row = 0; row < p.height; ++row)
    for (int32_t x = 0; x < p.width; ++x) {
      const size_t at = 18 + (static_cast<size_t>(row) * p.width + x) * 3;
      p.pixels[static_cast<size_t>(p.height - 1 - row) * p.width + x] =
          f[at + 2] << 16 | f[at + 1] << 8 | f[at];
    }
  return p;
}

double Luma(uint32_t c) {
  return 0.299 * (c >> 16 & 0xFF) + 0.587 * (c >> 8 & 0xFF) + 0.114 * (c & 0xFF);
}

}  // namespace

TEST(MediaFiles, SecondRunWritesTheSameBytes) {
  TempDir temp;
  const std::string dir = temp.Path();
  ASSERT_EQ(RunTool({MKMEDIA_BIN, dir}).code, 0);
  for (const std::string& name : kMediaNames) {
    SCOPED_TRACE(name);
    std::vector<uint8_t> first = ReadFileBytes(kDir + "/" + name);
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(first == ReadFileBytes(dir + "/" + name));
  }
}

TEST(MediaFiles, UsageErrorsAndUnwritableFolders) {
  EXPECT_EQ(RunTool({MKMEDIA_BIN}).code, 2);
  EXPECT_EQ(RunTool({MKMEDIA_BIN, "/dev/null/media"}).code, 1);
}

TEST(MediaFiles, PicturesHaveTheSizesTheIntroDrawsWith) {
  struct Case {
    const char* name;
    int32_t width, height;
  };
  for (Case c :
       {Case{"loading.tga", 640, 480}, Case{"bg.tga", 640, 480}, Case{"info.tga", 600, 2800}}) {
    SCOPED_TRACE(c.name);
    Picture p = ReadTarga(kDir + "/" + c.name);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
  }
}

TEST(MediaFiles, InfoTextIsKeyedWithoutNearKeyFringes) {
  Picture info = ReadTarga(kDir + "/info.tga");
  ASSERT_EQ(info.pixels.size(), 600u * 2800u);
  size_t keyed = 0;
  double text_luma = 0;
  for (uint32_t c : info.pixels) {
    if (c == kKey) {
      ++keyed;
      continue;
    }
    // an anti-aliased edge blended towards the key would show as a magenta halo
    const int distance = std::abs(static_cast<int>(c >> 16 & 0xFF) - 255) +
                         static_cast<int>(c >> 8 & 0xFF) +
                         std::abs(static_cast<int>(c & 0xFF) - 255);
    ASSERT_GT(distance, 90) << std::hex << c;
    text_luma += Luma(c);
  }
  const size_t text = info.pixels.size() - keyed;
  EXPECT_GT(text, info.pixels.size() / 50) << "too little text";
  EXPECT_GT(keyed, info.pixels.size() / 2) << "the background should show around the text";
  // the text must stand out from the scroller panel it is shown on
  Picture bg = ReadTarga(kDir + "/bg.tga");
  ASSERT_EQ(bg.pixels.size(), 640u * 480u);
  double panel_luma = 0;
  for (int32_t y = 98; y < 288; ++y)
    for (int32_t x = 20; x < 620; ++x) panel_luma += Luma(bg.pixels[y * 640 + x]);
  panel_luma /= 600.0 * 190.0;
  EXPECT_GT(text_luma / static_cast<double>(text) - panel_luma, 100.0);
}

TEST(MediaFiles, InfoTextLeavesTheWrapAroundClear) {
  // the text repeats every 2800 rows; a line cut by the wrap would show in two halves
  Picture info = ReadTarga(kDir + "/info.tga");
  ASSERT_EQ(info.pixels.size(), 600u * 2800u);
  for (int32_t y : {0, 1, 2, 50, 2750, 2798, 2799})
    for (int32_t x = 0; x < 600; ++x) ASSERT_EQ(info.pixels[y * 600 + x], kKey) << "row " << y;
}

TEST(MediaFiles, AnimationsAreWholeFilesOfFrameRecords) {
  const char kAnimMagic[] = "Vorn Anim-format";
  const char kFrameMagic[] = "Vorn YCrCb Format";
  for (int i = 0; i < kAnimationCount; ++i) {
    const std::string name = AnimationFileName(i);
    SCOPED_TRACE(name);
    std::vector<uint8_t> f = ReadFileBytes(kDir + "/" + name);
    ASSERT_GE(f.size(), 44u);
    EXPECT_EQ(std::memcmp(f.data(), kAnimMagic, sizeof kAnimMagic), 0);
    EXPECT_EQ(Le32(f, 20), 1);
    EXPECT_EQ(Le32(f, 24), 1);
    EXPECT_EQ(Le32(f, 32), 96);
    EXPECT_EQ(Le32(f, 36), 72);
    const int32_t count = Le32(f, 40);
    EXPECT_GE(count, 50);
    EXPECT_LE(count, 150);
    // walk the records: they must fill the file exactly
    size_t at = 44;
    int rle_frames = 0;
    for (int32_t n = 0; n < count; ++n) {
      ASSERT_LE(at + 56, f.size()) << "frame " << n;
      ASSERT_EQ(std::memcmp(&f[at], kFrameMagic, sizeof kFrameMagic), 0) << "frame " << n;
      ASSERT_EQ(Le32(f, at + 28), 96);
      ASSERT_EQ(Le32(f, at + 32), 72);
      const bool rle = Le32(f, at + 24) & 1;
      rle_frames += rle;
      at += rle ? static_cast<size_t>(Le32(f, at + 52)) : 56 + 96 * 72 / 2 + 48 * 36 * 3 / 2;
    }
    EXPECT_EQ(at, f.size());
    if (Animations()[i].rle) {
      EXPECT_GT(rle_frames, 0);
    } else {
      EXPECT_EQ(rle_frames, 0);
    }
  }
}
