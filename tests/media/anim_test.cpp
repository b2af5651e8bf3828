// Animations: loading, refusing damaged files, positions, cross-fades and the frame cache.
#include "anim.h"

#include <gtest/gtest.h>

#include <vector>

#include "anim_fixtures.h"
#include "expected_pixels.h"
#include "frame.h"
#include "surface.h"
#include "yuv_lut.h"

using namespace zemlo99;

namespace {

using fixtures::AnimFile;
using fixtures::Half;
using fixtures::Quarter;
using fixtures::Record;
using fixtures::SolidRecord;

// Builds small animation files in memory, loads them into a CAnim and compares the pixels it draws
// with colours looked up in YuvLut. FiveFrames supplies the usual file, Load passes its bytes on,
// and Shown draws one position and returns the first pixel. Each of the five frames is one flat
// colour with its own nibble, so a single pixel tells which frame was drawn or which two were
// blended. A CAnim keeps decoded frames from one Draw to the next, so in the cache tests an
// expectation depends on the draws before it.
constexpr uint8_t kNibbles[5] = {2, 5, 8, 11, 14};

// The table is built before the look-up, so expected colours can be computed before an animation
// has been loaded. Sixteen entries belong to one chroma value: chroma 0x820 with nibble 2 reads
// entry 0x8202.
uint32_t Lut(uint32_t chroma, uint32_t nibble) {
  BuildYuvLut();
  return YuvLut[chroma * 16 + nibble];
}

// Frame k of a 4x2 animation is one grey, Lut(0x820, kNibbles[k]).
uint32_t Grey(int frame) { return Lut(0x820, kNibbles[frame]); }

// With `record_flags` set, the luma is replaced by a two-byte coded form. Multiplying by 0x11 puts
// the nibble in both halves of a byte, so 5 becomes 0x55 and both forms should decode to the same
// grey.
std::vector<uint8_t> FiveFrames(uint32_t record_flags = 0) {
  std::vector<std::vector<uint8_t>> records;
  for (uint8_t n : kNibbles) {
    Record r = SolidRecord(4, 2, n, 0x820);
    if (record_flags) {
      r.flags = record_flags;
      r.luma = {0x84, static_cast<uint8_t>(n * 0x11)};
    }
    records.push_back(r.Bytes());
  }
  return AnimFile(4, 2, 5, records);
}

bool Load(CAnim& anim, const std::vector<uint8_t>& bytes) {
  return anim.LoadFromMemory(bytes.data(), bytes.size());
}

// Position and step come before the options here, the other way round from Draw. A failed Draw is
// reported but does not stop the test, and the pixel is still read.
uint32_t Shown(CAnim& anim, Surface& surface, int32_t position, int32_t step,
               uint32_t options = 0) {
  EXPECT_TRUE(anim.Draw(&surface, options, position, step));
  return surface.Lock()[0];
}

TEST(Anim, StartsEmptyAndDrawsNothing) {
  CAnim anim;
  Surface surface(4, 2, Format32());
  EXPECT_EQ(anim.GetFrameCount(), 0);
  EXPECT_FALSE(anim.Draw(&surface, 0, 0, 1));
}

TEST(Anim, LoadsPlainAndRunLengthFrames) {
  for (uint32_t flags : {0u, 1u}) {
    CAnim anim;
    ASSERT_TRUE(Load(anim, FiveFrames(flags))) << flags;
    EXPECT_EQ(anim.GetFrameCount(), 5);
    Surface surface(4, 2, Format32());
    for (int f = 0; f < 5; ++f) EXPECT_EQ(Shown(anim, surface, f, 1), Grey(f)) << flags << f;
  }
}

// A position counts steps, so position / step gives the frame and the remainder the phase of the
// fade to the next one. Position 9 at step 2 is frame 4, phase 1, half way to frame 0. At step 4
// the cycle has 20 positions, so -1 lands on 19: frame 4, phase 3. INT32_MIN % 5 is -3, which the
// added 5 turns into frame 2.
TEST(Anim, PositionsWrapBothWays) {
  CAnim anim;
  ASSERT_TRUE(Load(anim, FiveFrames()));
  Surface surface(4, 2, Format32());
  const struct {
    int32_t position, step;
    uint32_t want;
  } cases[] = {
      {4, 1, Grey(4)},
      {5, 1, Grey(0)},
      {-1, 1, Grey(4)},
      {-7, 1, Grey(3)},
      {INT32_MIN, 1, Grey(((INT32_MIN % 5) + 5) % 5)},
      {3, 4, Quarter(Grey(1), Grey(0))},  // frame 0, phase 3, towards frame 1
      {20, 4, Grey(0)},
      {-1, 4, Quarter(Grey(0), Grey(4))},  // frame 4, phase 3, towards frame 0
      {1, 4, Quarter(Grey(0), Grey(1))},
      {2, 4, Half(Grey(0), Grey(1))},
      {9, 2, Half(Grey(4), Grey(0))},
      {8, 2, Grey(4)},
  };
  for (const auto& c : cases) {
    const uint32_t got = Shown(anim, surface, c.position, c.step);
    EXPECT_EQ(got, c.want) << c.position << "/" << c.step;
    for (int i = 1; i < 8; ++i) EXPECT_EQ(surface.Lock()[i], got);
  }
}

// The cache is observed through the options: frames decoded with ANIM_INVERT_RGB
// show inverted, and options only reach frames decoded from then on.
TEST(Anim, SteadyPlaybackDecodesOnlyTheNewNextFrame) {
  CAnim anim;
  ASSERT_TRUE(Load(anim, FiveFrames()));
  Surface surface(4, 2, Format32());
  EXPECT_EQ(Shown(anim, surface, 0, 1), Grey(0));  // decodes 0 and 1
  EXPECT_EQ(Shown(anim, surface, 1, 1, ANIM_INVERT_RGB),
            Grey(1));                                         // 1 was cached; decodes 2 inverted
  EXPECT_EQ(Shown(anim, surface, 2, 1), Grey(2) ^ 0xFFFFFF);  // 2 from the cache; decodes 3
  // Frame 3 was decoded without inversion by the draw before, so the option here can reach nothing
  // but the new next frame, 4.
  EXPECT_EQ(Shown(anim, surface, 3, 1, ANIM_INVERT_RGB), Grey(3));
  EXPECT_EQ(Shown(anim, surface, 3, 1), Grey(3));  // same position: nothing decoded
  EXPECT_EQ(Shown(anim, surface, 0, 1, ANIM_INVERT_RGB),
            Grey(0) ^ 0xFFFFFF);  // a jump decodes both
  EXPECT_EQ(Shown(anim, surface, 1, 1), Grey(1) ^ 0xFFFFFF);
}

// The inverting option serves as a probe: had the later draws decoded frame 0 again, the colour
// would come back inverted.
TEST(Anim, OneFrameIsDecodedOnce) {
  CAnim anim;
  ASSERT_TRUE(Load(anim, AnimFile(4, 2, 1, {SolidRecord(4, 2, 9, 0x820).Bytes()})));
  Surface surface(4, 2, Format32());
  const uint32_t grey = Lut(0x820, 9);
  EXPECT_EQ(Shown(anim, surface, 0, 2), grey);
  EXPECT_EQ(Shown(anim, surface, 1, 2, ANIM_INVERT_RGB),
            Half(grey, grey));  // both slots hold frame 0
  EXPECT_EQ(Shown(anim, surface, 7, 1, ANIM_INVERT_RGB), grey);
}

TEST(Anim, NewSurfaceSizeDecodesAgain) {
  CAnim anim;
  ASSERT_TRUE(Load(anim, FiveFrames()));
  Surface small(4, 2, Format32()), big(8, 4, Format32());
  EXPECT_EQ(Shown(anim, small, 2, 1), Grey(2));
  // Each change of size decodes again at the same position, with the options of the moment.
  EXPECT_TRUE(anim.Draw(&big, ANIM_INVERT_RGB, 2, 1));
  // Row 3 is the first output row in which the doubled picture shows anything. The decoder starts
  // from black row buffers, and this row averages one of them with source row 1, hence half of the
  // inverted grey.
  EXPECT_EQ(big.Lock()[3 * 8], Half(0, Grey(2) ^ 0xFFFFFF));
  EXPECT_EQ(Shown(anim, small, 2, 1, ANIM_INVERT_RGB), Grey(2) ^ 0xFFFFFF);
}

TEST(Anim, DoubledTargetUsesTheDoubleDecoder) {
  CAnim anim;
  ASSERT_TRUE(Load(anim, AnimFile(4, 2, 1, {SolidRecord(4, 2, 15, 0x820).Bytes()})));
  Surface big(8, 4, Format32());
  ASSERT_TRUE(anim.Draw(&big, 0, 0, 1));
  // Row 2 still comes from a black start buffer, while row 3 averages black with the brightest
  // grey. With the low bit of each channel masked off, 0xFFFFFF gives 0xFEFEFE >> 1, which is
  // 0x7F7F7F.
  EXPECT_EQ(big.Lock()[2 * 8], 0u);
  EXPECT_EQ(big.Lock()[3 * 8], 0x7F7F7Fu);
}

// A target must have the frame's size or exactly double it both ways, so 8x2 and 4x4, doubled in
// one direction, are refused. The steps refused here are 3, 0, -1 and 8; other tests draw with 1,
// 2 and 4.
TEST(Anim, UnsupportedTargetsAndStepsDrawNothing) {
  CAnim anim;
  ASSERT_TRUE(Load(anim, FiveFrames()));
  const struct {
    int32_t w, h, step;
  } cases[] = {{4, 2, 3}, {4, 2, 0}, {4, 2, -1}, {4, 2, 8}, {6, 2, 1},
               {8, 2, 1}, {4, 4, 1}, {2, 1, 1},  {0, 0, 1}};
  for (const auto& c : cases) {
    Surface surface(c.w, c.h, Format32());
    // The fill colour reveals a Draw that writes pixels before it returns false.
    for (int i = 0; i < c.w * c.h; ++i) surface.Lock()[i] = 0x123456;
    EXPECT_FALSE(anim.Draw(&surface, 0, 1, c.step)) << c.w << "x" << c.h << " step " << c.step;
    for (int i = 0; i < c.w * c.h; ++i) EXPECT_EQ(surface.Lock()[i], 0x123456u);
  }
  EXPECT_FALSE(anim.Draw(nullptr, 0, 0, 1));
}

TEST(Anim, WrongHeaderIsRefusedAndKeepsThePreviousFrames) {
  CAnim anim;
  ASSERT_TRUE(Load(anim, FiveFrames()));
  auto magic = FiveFrames();
  magic[16] = 'x';  // right after the magic text
  auto second_version = AnimFile(4, 2, 5, {}, 2);
  auto first_version = FiveFrames();
  first_version[20] = 2;
  // The refused files all go to the same object, so the draw of frame 3 below shows that none of
  // them disturbed the loaded frames.
  for (const auto& bad : {magic, second_version, first_version}) EXPECT_FALSE(Load(anim, bad));
  EXPECT_EQ(anim.GetFrameCount(), 5);
  Surface surface(4, 2, Format32());
  EXPECT_EQ(Shown(anim, surface, 3, 1), Grey(3));
}

// These three bytes lie between byte 16 and byte 20, both of which the previous test shows to be
// checked.
TEST(Anim, MagicFieldTailIsNotExamined) {
  auto bytes = FiveFrames();
  bytes[17] = bytes[18] = bytes[19] = 0xEE;
  CAnim anim;
  EXPECT_TRUE(Load(anim, bytes));
}

TEST(Anim, ReloadForgetsTheOldAnimation) {
  CAnim anim;
  ASSERT_TRUE(Load(anim, FiveFrames()));
  Surface surface(4, 2, Format32());
  // This draw puts frame 1 into the cache. The draw after the reload uses the same position and
  // surface size, so a cache that outlived the reload would show nibble 5 instead of 7.
  EXPECT_EQ(Shown(anim, surface, 1, 1), Grey(1));
  ASSERT_TRUE(Load(
      anim, AnimFile(4, 2, 2,
                     {SolidRecord(4, 2, 7, 0x820).Bytes(), SolidRecord(4, 2, 7, 0x820).Bytes()})));
  EXPECT_EQ(anim.GetFrameCount(), 2);
  EXPECT_EQ(Shown(anim, surface, 1, 1), Lut(0x820, 7));
}

TEST(Anim, PassedOverRecordLeavesAnEmptyFrameThatShowsBlack) {
  Record bad = SolidRecord(4, 2, 9, 0x820);
  bad.flags = 2;
  // Frame 1's record is passed over, so frame 2 is read from the same place and
  // passed over too; both stay empty.
  CAnim anim;
  // The header promises three frames but two records follow. The file still loads because a
  // passed-over record does not move the reading place, so data remains for frame 2.
  ASSERT_TRUE(Load(anim, AnimFile(4, 2, 3, {SolidRecord(4, 2, 9, 0x820).Bytes(), bad.Bytes()})));
  Surface surface(4, 2, Format32());
  EXPECT_EQ(Shown(anim, surface, 0, 1), Lut(0x820, 9));
  EXPECT_EQ(Shown(anim, surface, 1, 1), 0u);
  EXPECT_EQ(Shown(anim, surface, 5, 2), Half(0, Lut(0x820, 9)));  // frame 2 fading to frame 0
}

TEST(Anim, ImpossibleFilesAreRefused) {
  const auto good = SolidRecord(4, 2, 9, 0x820).Bytes();
  const auto other_size = SolidRecord(8, 2, 9, 0x820).Bytes();
  Record damaged = SolidRecord(4, 2, 9, 0x820);
  damaged.block_size = 4;
  const struct {
    const char* what;
    std::vector<uint8_t> file;
  } cases[] = {
      {"no frames", AnimFile(4, 2, 0, {})},
      {"negative count", AnimFile(4, 2, -3, {good})},
      {"count past the data", AnimFile(4, 2, 2, {good})},
      {"huge count", AnimFile(4, 2, 0x7FFFFFFF, {good})},
      {"frame of another size", AnimFile(4, 2, 1, {other_size})},
      {"header size no frame has", AnimFile(8, 8, 1, {good})},
      {"zero width", AnimFile(0, 2, 1, {good})},
      {"damaged record", AnimFile(4, 2, 1, {damaged.Bytes()})},
      {"header only", AnimFile(4, 2, 1, {})},
  };
  for (const auto& c : cases) {
    CAnim anim;
    EXPECT_FALSE(Load(anim, c.file)) << c.what;
    EXPECT_EQ(anim.GetFrameCount(), 0) << c.what;
  }
}

TEST(Anim, EveryTruncationIsRefusedWithoutReadingPastTheEnd) {
  for (uint32_t flags : {0u, 1u}) {
    const auto file = FiveFrames(flags);
    for (size_t n = 0; n < file.size(); ++n) {
      // The copy ends exactly at the cut, so a memory checker can notice a read beyond it; inside
      // the whole file such a read would hit valid bytes. The full length is left out of the loop
      // because that file loads.
      std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<long>(n));
      CAnim anim;
      EXPECT_FALSE(anim.LoadFromMemory(cut.data(), cut.size())) << n;
    }
  }
  CAnim anim;
  EXPECT_FALSE(anim.LoadFromMemory(nullptr, 0));
}

TEST(Anim, CorruptedBytesNeverCrash) {
  // Every single-byte change of a small file either loads and draws, or is refused.
  const auto file = FiveFrames(1);
  Surface surface(4, 2, Format32()), big(8, 4, Format32());
  for (size_t i = 0; i < file.size(); ++i)
    for (uint8_t value : {0x00, 0x7F, 0x80, 0xFF}) {
      std::vector<uint8_t> bent = file;
      bent[i] = value;
      CAnim anim;
      if (!anim.LoadFromMemory(bent.data(), bent.size())) continue;
      // Six positions at step 1 show all five frames and the wrap to frame 0; at step 4 they add
      // blended phases. Alternating the two surface sizes makes the draws decode again rather than
      // use the cache. Both draws must succeed, so a damaged file may load only if its frames
      // still fit a 4x2 target.
      for (int p = 0; p < 6; ++p) {
        EXPECT_TRUE(anim.Draw(&surface, 0, p, 1));
        EXPECT_TRUE(anim.Draw(&big, 0, p, 4));
      }
    }
}

}  // namespace
