// The show's animation files by number: what the driver loads, the generator writes and a
// recording names. The names are written out here, not taken from the list under test.
#include "show_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace zemlo99;

namespace {

TEST(ShowLayout, AnimationsAreNamedByTheirNumberFromOneInLowerCaseHex) {
  const std::pair<int32_t, std::string> cases[] = {
      {0, "1.anm"}, {1, "2.anm"}, {8, "9.anm"}, {9, "a.anm"}, {-1, ""}, {10, ""}, {15, ""},
  };
  for (const auto& [animation, name] : cases)
    EXPECT_EQ(AnimationFileName(animation), name) << animation;
  for (int32_t i = 0; i < kAnimationCount; ++i)
    EXPECT_EQ(ShowEntryMethod(AnimationFileName(i)), MethodVorn) << i;
}

}  // namespace
