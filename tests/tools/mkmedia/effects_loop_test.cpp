// Every animation must loop without a jump and actually move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "animations.h"

using namespace zemlo99;

namespace {

// Mean absolute difference per colour channel between two frames.
double Distance(const Frame& a, const Frame& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int shift : {0, 8, 16})
      sum +=
          std::abs(static_cast<int>(a[i] >> shift & 0xFF) - static_cast<int>(b[i] >> shift & 0xFF));
  return sum / (3.0 * static_cast<double>(a.size()));
}

}  // namespace

TEST(Animations, TenDifferentEffectsOfTwoToSixSeconds) {
  ASSERT_EQ(Animations().size(), 10u);
  for (size_t i = 0; i < Animations().size(); ++i) {
    const AnimationSpec& a = Animations()[i];
    SCOPED_TRACE(a.effect_name);
    EXPECT_GE(a.frames, 50);
    EXPECT_LE(a.frames, 150);
    for (size_t j = 0; j < i; ++j) EXPECT_NE(a.effect, Animations()[j].effect);
  }
  EXPECT_TRUE(std::any_of(Animations().begin(), Animations().end(),
                          [](const AnimationSpec& a) { return a.rle; }));
}

TEST(Animations, LoopWithoutAJump) {
  for (const AnimationSpec& a : Animations()) {
    SCOPED_TRACE(a.effect_name);
    const Frames frames = a.effect(a.frames);
    ASSERT_EQ(frames.size(), static_cast<size_t>(a.frames));
    for (const Frame& f : frames)
      ASSERT_EQ(f.size(), static_cast<size_t>(kAnimationWidth * kAnimationHeight));
    double largest_step = 0;
    for (size_t i = 0; i + 1 < frames.size(); ++i)
      largest_step = std::max(largest_step, Distance(frames[i], frames[i + 1]));
    EXPECT_GT(largest_step, 0.5) << "the picture hardly moves";
    // from the last frame back to the first is a step like any other
    EXPECT_LE(Distance(frames.back(), frames.front()), largest_step * 1.25);
  }
}
