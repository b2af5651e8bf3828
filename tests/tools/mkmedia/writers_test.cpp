// Tests of the Targa and module writers: byte layout and the limits they refuse.
#include <gtest/gtest.h>

#include "media_test_util.h"
#include "mod_writer.h"
#include "tga_writer.h"

using namespace zemlo99;

TEST(TargaWriter, StoresBottomRowFirstInBlueGreenRed) {
  Picture c(2, 2);
  c.At(0, 0) = 0x112233, c.At(1, 0) = 0x445566;  // top row
  c.At(0, 1) = 0x778899, c.At(1, 1) = 0xFF00FF;  // bottom row, with the colour key
  std::vector<uint8_t> f = EncodeTarga(c);
  ASSERT_EQ(f.size(), 18u + 12u);
  EXPECT_EQ(f[0], 0);  // no identification field
  EXPECT_EQ(f[1], 0);  // no colour map
  EXPECT_EQ(f[2], 2);  // uncompressed true colour
  EXPECT_EQ(Le16(f, 12), 2u);
  EXPECT_EQ(Le16(f, 14), 2u);
  EXPECT_EQ(f[16], 24);
  EXPECT_EQ(f[17], 0);  // lower-left origin
  // Pixels are 0xRRGGBB, so the lowest byte goes out first: 0x778899 becomes 99 88 77. Each row
  // takes exactly 6 bytes, with no padding between rows.
  const std::vector<uint8_t> pixels(f.begin() + 18, f.end());
  EXPECT_EQ(pixels, (std::vector<uint8_t>{0x99, 0x88, 0x77, 0xFF, 0x00, 0xFF, 0x33, 0x22, 0x11,
                                          0x66, 0x55, 0x44}));
}

TEST(TargaWriter, RefusesSizesTheHeaderCannotHold) {
  struct Case {
    int32_t w, h;
  };
  // Width and height are 16-bit header fields, so 65535 is the largest value and 65536 would wrap
  // to 0. The other side is kept at 1 so the picture stays small.
  for (Case c : {Case{0, 0}, Case{65536, 1}, Case{1, 65536}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_TRUE(EncodeTarga(Picture(c.w, c.h)).empty());
  }
}

namespace {

// The offsets follow from each other: 20 title bytes plus 31 headers of 30 bytes end at 950, and
// 128 order bytes from 952 end at the tag at 1080.
constexpr size_t kOrderCount = 950, kRestart = 951, kOrders = 952, kTag = 1080, kPatterns = 1084;
constexpr size_t kSampleHeader = 20, kSampleHeaderSize = 30;

// The smallest module the encoder accepts: one blank pattern played once, and samples of 4 bytes
// at volume 64 with no loop. Tests change one part of it at a time.
Module SmallModule(size_t samples) {
  Module m;
  m.title = "test";
  for (size_t i = 0; i < samples; ++i) m.samples.push_back({"s", {0, 10, 20, 30}, 64, 0, 0});
  m.patterns.resize(1);
  m.order = {0};
  return m;
}

}  // namespace

TEST(ModWriter, LaysOutHeadersPatternsAndSamples) {
  // Seventeen samples, because a sample number above 15 is needed to fill both of the cell's
  // separate sample nibbles.
  Module m = SmallModule(17);
  m.samples[0] = {"looped", {1, 2, 3, 4, 5, 6}, 48, 2, 4};
  m.patterns.resize(2);
  m.order = {1, 0, 1};
  m.patterns[1].rows[3][2] = {17, 428, 0xC, 0x40};
  std::vector<uint8_t> f = EncodeMod(m);
  // 1084 + 2048 + 6 + 64 = 3202 bytes: the order plays pattern 1 twice but it is stored once.
  ASSERT_EQ(f.size(), kPatterns + 2 * 1024 + 6 + 16 * 4);

  const size_t first = kSampleHeader;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&f[first])), "looped");
  EXPECT_EQ(Be16(f, first + 22), 3u);  // length in words
  EXPECT_EQ(f[first + 25], 48);        // volume
  EXPECT_EQ(Be16(f, first + 26), 1u);  // loop start in words
  EXPECT_EQ(Be16(f, first + 28), 2u);  // loop length in words
  const size_t plain = kSampleHeader + kSampleHeaderSize;
  EXPECT_EQ(Be16(f, plain + 26), 0u);  // a sample that plays once: start 0, length one word
  EXPECT_EQ(Be16(f, plain + 28), 1u);
  // The header table has 31 slots however many samples there are, so the last one must be present
  // with length 0.
  const size_t unused = kSampleHeader + 30 * kSampleHeaderSize;
  EXPECT_EQ(Be16(f, unused + 22), 0u);

  EXPECT_EQ(f[kOrderCount], 3);
  EXPECT_EQ(f[kRestart], 127);
  EXPECT_EQ(f[kOrders], 1);
  EXPECT_EQ(f[kOrders + 1], 0);
  EXPECT_EQ(f[kOrders + 2], 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&f[kTag]), 4), "M.K.");

  // A pattern is 64 rows of 4 channels with 4 bytes a cell, 1024 in all; row 3, channel 2 is cell
  // 14, 56 bytes in.
  const size_t cell = kPatterns + 1024 + (3 * 4 + 2) * 4;  // pattern 1, row 3, channel 2
  // Sample 17 is 0x11 and period 428 is 0x1AC, so this byte joins 0x10 and 0x1; the low nibble of
  // the sample shares the third byte with effect 0xC.
  EXPECT_EQ(f[cell], 0x11);                                // sample high nibble, period high nibble
  EXPECT_EQ(f[cell + 1], 0xAC);                            // period low byte
  EXPECT_EQ(f[cell + 2], 0x1C);                            // sample low nibble, effect
  EXPECT_EQ(f[cell + 3], 0x40);
  EXPECT_EQ(f[kPatterns + 2048], 1);  // the first sample's data follows the last pattern
}

TEST(ModWriter, RefusesModulesOtherPlayersWouldMisread) {
  struct Case {
    const char* what;
    void (*change)(Module&);
  };
  // Each change breaks one rule of the one-sample module. The loop 2 + 4 passes its 4 bytes, and
  // 0x20000 bytes are 65536 words, one more than the 16-bit length field holds.
  const Case cases[] = {
      {"odd sample length", [](Module& m) { m.samples[0].data.push_back(0); }},
      {"loop past the end",
       [](Module& m) { m.samples[0].loop_start = 2, m.samples[0].loop_length = 4; }},
      {"odd loop start",
       [](Module& m) { m.samples[0].loop_start = 1, m.samples[0].loop_length = 2; }},
      {"volume above 64", [](Module& m) { m.samples[0].volume = 65; }},
      {"sample over 128 KB", [](Module& m) { m.samples[0].data.resize(0x20000); }},
      {"32 samples", [](Module& m) { m.samples.resize(32, m.samples[0]); }},
      {"order names a missing pattern",
       [](Module& m) {
         m.order = {0, 1};
       }},
      {"pattern the order never reaches", [](Module& m) { m.patterns.resize(2); }},
      {"empty order", [](Module& m) { m.order.clear(); }},
      {"cell names a missing sample", [](Module& m) { m.patterns[0].rows[0][0].sample = 2; }},
      {"effect beyond 0xF", [](Module& m) { m.patterns[0].rows[0][0].effect = 0x10; }},
      {"title over 20 characters", [](Module& m) { m.title = std::string(21, 'x'); }},
  };
  // The unchanged module must encode, or an encoder that refused everything would pass all the
  // cases below.
  ASSERT_FALSE(EncodeMod(SmallModule(1)).empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Module m = SmallModule(1);
    c.change(m);
    EXPECT_TRUE(EncodeMod(m).empty());
  }
}

// Notes run from 0 to 35, and an octave up halves the period, 856 to 428. Outside that range the
// result is 0, the period of a cell without a note.
TEST(ModWriter, NotePeriodsCoverThreeOctaves) {
  EXPECT_EQ(NotePeriod(0), 856);   // C-1
  EXPECT_EQ(NotePeriod(12), 428);  // C-2
  EXPECT_EQ(NotePeriod(21), 254);
  EXPECT_EQ(NotePeriod(35), 113);  // B-3
  EXPECT_EQ(NotePeriod(-1), 0);
  EXPECT_EQ(NotePeriod(36), 0);
}
