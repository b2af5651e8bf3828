// Colour table and colour value examples.
#include "yuv_lut.h"

#include <gtest/gtest.h>

#include "frame.h"

using namespace zemlo99;

namespace {

TEST(YuvLut, KnownEntries) {
  CYCrCbFrame frame;  // the first frame builds the table
  ASSERT_NE(YuvLut, nullptr);
  const struct {
    uint32_t index, rgb;
  } cases[] = {
      {0x0000, 0x008800},  // Y 0, Cb 0, Cr 0
      {0x8208, 0x828282},  // mid grey
      {0x820F, 0xFFFFFF}, {0x8200, 0x000000}, {0x8201, 0x000000},
      {0x8202, 0x131313}, {0xFC0F, 0xFFD203},  // Cr 63, Cb 0
      {0xFFFF, 0xFF6FFF}, {0x7DFF, 0xFEFFFD},  // the grey option's chroma at full luma
      {0x0347, 0x00B9FF},  // the fixed factors, not BT.601 derived afresh (0x00B8FF)
  };
  for (const auto& c : cases) EXPECT_EQ(YuvLut[c.index], c.rgb) << std::hex << c.index;
}

TEST(YuvLut, TopByteAlwaysZero) {
  BuildYuvLut();
  for (int i = 0; i < kYuvLutEntries; ++i) ASSERT_EQ(YuvLut[i] >> 24, 0u) << i;
}

// A colour whose channels all differ, so that a swapped channel or a swapped
// Cb and Cr shows.
TEST(CYuvColour, StartsBlackAndConverts) {
  CYuvColour colour;
  EXPECT_EQ(colour.GetRgb(), 0u);
  EXPECT_EQ(colour.GetYCbCr(), 0x108080u);
  colour.Set(128, 96, 160);
  EXPECT_EQ(colour.GetRgb(), 0xB57542u);
  EXPECT_EQ(colour.GetYCbCr(), 0x8060A0u);
  EXPECT_EQ(colour.Red(), 0xB5);
  EXPECT_EQ(colour.Green(), 0x75);
  EXPECT_EQ(colour.Blue(), 0x42);
}

}  // namespace
