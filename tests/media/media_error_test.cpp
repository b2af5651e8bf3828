// The reasons the media loaders give beside their null or false: each refusal names
// its own cause, a success clears the last one, and every reason has its own text.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "anim.h"
#include "anim_fixtures.h"
#include "surface.h"
#include "targa.h"
#include "targa_fixtures.h"

using namespace zemlo99;

namespace {

// Spoils a good file in one way at a time and checks that the loader names that cause. The picture
// loader reports through an optional pointer beside its null result, while the animation object
// keeps its last reason for LastError. Each group ends with a good file, which must reset the
// reason to None. The last test compares the texts of the reasons.
TEST(MediaError, TargaRefusalsNameTheirCause) {
  const Bytes good = fixtures::TargaFile(2, 2, 24, {1, 2, 3, 4});
  struct Case {
    const char* what;
    Bytes file;
    MediaError why;
  };
  // The header is 18 bytes, so 17 are too few to judge anything else. Dropping the final byte
  // leaves the header whole and the last pixel incomplete.
  const Case cases[] = {
      {"header cut short", Bytes(good.begin(), good.begin() + 17), MediaError::TooShort},
      {"16 bits", fixtures::TargaFile(2, 2, 16, {1, 2, 3, 4}), MediaError::UnsupportedDepth},
      {"last pixel missing", Bytes(good.begin(), good.end() - 1), MediaError::Truncated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MediaError why = MediaError::None;
    EXPECT_EQ(LoadTargaFromMemory(c.file.data(), c.file.size(), &why), nullptr);
    EXPECT_EQ(why, c.why);
  }
  // Starts from a reason other than None, so the check below passes only if success really writes
  // None.
  MediaError why = MediaError::Truncated;
  EXPECT_NE(LoadTargaFromMemory(good.data(), good.size(), &why), nullptr);
  EXPECT_EQ(why, MediaError::None);
}

TEST(MediaError, AnimationRefusalsNameTheirCause) {
  const Bytes frame = fixtures::SolidFrame(8, 8, 3, 32, 32);
  const Bytes good = fixtures::AnimFile(8, 8, 1, {frame});
  fixtures::Record damaged = fixtures::SolidRecord(8, 8, 3, 0x820);
  damaged.flags = 1;              // run-length luma, whose record size is read
  damaged.record_size = 1 << 30;  // more than the file holds
  struct Case {
    const char* what;
    Bytes file;
    MediaError why;
  };
  // 43 is one byte short of the animation header. The last case holds a sound 8x8 frame, refused
  // only because its file announces 16x8.
  const Case cases[] = {
      {"header cut short", Bytes(good.begin(), good.begin() + 43), MediaError::TooShort},
      {"second version 2", fixtures::AnimFile(8, 8, 1, {frame}, 2), MediaError::NotAnimation},
      {"no frames", fixtures::AnimFile(8, 8, 0, {frame}), MediaError::BadHeader},
      {"more frames than bytes", fixtures::AnimFile(8, 8, 1 << 30, {frame}), MediaError::BadHeader},
      {"damaged record", fixtures::AnimFile(8, 8, 1, {damaged.Bytes()}), MediaError::DamagedFrame},
      {"frame of another size", fixtures::AnimFile(16, 8, 1, {frame}), MediaError::WrongFrameSize},
  };
  // One object serves all the cases, so each refusal has to replace the reason before it, and the
  // final success has to clear WrongFrameSize.
  CAnim anim;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(anim.LoadFromMemory(c.file.data(), c.file.size()));
    EXPECT_EQ(anim.LastError(), c.why);
  }
  ASSERT_TRUE(anim.LoadFromMemory(good.data(), good.size()));
  EXPECT_EQ(anim.LastError(), MediaError::None);
}

TEST(MediaError, EveryReasonHasATextOfItsOwn) {
  std::set<std::string> texts;
  const MediaError all[] = {MediaError::None,          MediaError::NotFound,
                            MediaError::TooShort,      MediaError::UnsupportedDepth,
                            MediaError::Truncated,     MediaError::NotAnimation,
                            MediaError::BadHeader,     MediaError::DamagedFrame,
                            MediaError::WrongFrameSize};
  for (MediaError e : all) texts.insert(MediaErrorText(e));
  // A set keeps equal strings once, so the sizes match only when no two reasons share a text.
  EXPECT_EQ(texts.size(), std::size(all));
}

}  // namespace
