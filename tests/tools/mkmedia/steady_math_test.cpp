// The drawing's own sine, cosine and hypotenuse: within a float's last bit of the
// double-precision truth in every quarter turn, and safe where a float's squares would
// overflow or vanish.
#include "steady_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zemlo99;

namespace {

// The distance in float steps between a and the double-precision truth rounded to float.
int StepsFrom(float a, double truth) {
  float t = static_cast<float>(truth);
  int steps = 0;
  while (a != t && steps < 100) {
    t = std::nextafter(t, a);
    ++steps;
  }
  return steps;
}

}  // namespace

TEST(SteadyMath, SineAndCosineAreWithinAFloatStepInEveryQuarter) {
  // Around zero, near each quarter turn's edge, far out, and negative.
  const float angles[] = {0.0f,  1e-7f,      0.5f,  0.7853982f, 0.7853981f, 1.5707964f,
                          2.5f,  3.1415927f, 4.0f,  4.712389f,  5.9f,       6.2831855f,
                          -0.3f, -2.0f,      -4.0f, 100.3f,     -1000.25f,  12345.678f};
  for (float x : angles) {
    SCOPED_TRACE(x);
    EXPECT_LE(StepsFrom(SteadySin(x), std::sin(static_cast<double>(x))), 1);
    EXPECT_LE(StepsFrom(SteadyCos(x), std::cos(static_cast<double>(x))), 1);
  }
  EXPECT_EQ(SteadySin(0.0f), 0.0f);
  EXPECT_EQ(SteadyCos(0.0f), 1.0f);
}

TEST(SteadyMath, NoAngleGivesNoNumber) {
  for (float x : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_TRUE(std::isnan(SteadySin(x)));
    EXPECT_TRUE(std::isnan(SteadyCos(x)));
  }
}

TEST(SteadyMath, HypotenuseIsExactWhereItCanBeAndNeverOverflows) {
  struct Case {
    float x, y, want;
  };
  const Case cases[] = {
      {3.0f, 4.0f, 5.0f},
      {-3.0f, 4.0f, 5.0f},
      {0.0f, 0.0f, 0.0f},
      {0.0f, -7.5f, 7.5f},
      // A float's square would be infinite, or zero.
      {3e30f, 4e30f, 5e30f},
      {3e-30f, 4e-30f, 5e-30f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(SteadyHypot(c.x, c.y), c.want);
  }
}
