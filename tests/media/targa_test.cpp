// Targa pictures: flipping, depths, and files shorter than their header says.
#include "targa.h"

#include <gtest/gtest.h>

#include <vector>

#include "surface.h"
#include "targa_fixtures.h"

using namespace zemlo99;

namespace {

using fixtures::TargaFile;

// Builds small Targa files in memory, loads them, and uses Pixels to copy the whole surface for
// comparison. The file stores its bottom row first while the surface has its top row first, so the
// expected pixels are the file's rows in reverse with the alpha byte gone. Refused files must give
// null, but a picture with no pixels is still a picture.
std::vector<uint32_t> Pixels(const Surface& s) {
  return {s.Lock(), s.Lock() + s.Width() * s.Height()};
}

// Bottom row B0 B1, top row T0 T1, with alpha bytes that must not reach the surface.
const std::vector<uint32_t> kFileOrder = {0xAA102030, 0xBB405060, 0xCC708090, 0xDDA0B0C0};
const std::vector<uint32_t> kTopFirst = {0x708090, 0xA0B0C0, 0x102030, 0x405060};

TEST(Targa, TwoByTwoFlipsAndDropsAlpha) {
  const struct {
    uint8_t depth, descriptor;
  } cases[] = {{24, 0}, {32, 0}, {32, 8}, {24, 0x20} /* top-left origin still flipped */};
  for (const auto& c : cases) {
    const auto file = TargaFile(2, 2, c.depth, kFileOrder, c.descriptor);
    auto surface = LoadTargaFromMemory(file.data(), file.size());
    ASSERT_NE(surface, nullptr) << int(c.depth);
    EXPECT_EQ(surface->Width(), 2);
    EXPECT_EQ(surface->Height(), 2);
    EXPECT_EQ(Pixels(*surface), kTopFirst) << int(c.depth) << " " << int(c.descriptor);
  }
}

TEST(Targa, RowsOfUnevenWidth) {
  // 3x2 at 24 bits: rows are 9 bytes, no padding.
  const auto file = TargaFile(3, 2, 24, {1, 2, 3, 4, 5, 6});
  auto surface = LoadTargaFromMemory(file.data(), file.size());
  ASSERT_NE(surface, nullptr);
  // A reader that padded rows to four bytes would look for the second row at byte 12 instead of 9
  // and get other colours.
  EXPECT_EQ(Pixels(*surface), (std::vector<uint32_t>{4, 5, 6, 1, 2, 3}));
}

TEST(Targa, OtherDepthsAreRefused) {
  for (uint8_t depth : {0, 8, 15, 16, 31, 33}) {
    auto file = TargaFile(2, 2, 24, kFileOrder);
    file[16] = depth;
    // Now there is room for four pixels of four bytes, so depths up to 32 cannot be refused for
    // length alone.
    file.resize(18 + 2 * 2 * 4);
    EXPECT_EQ(LoadTargaFromMemory(file.data(), file.size()), nullptr) << int(depth);
  }
}

TEST(Targa, EmptyPictures) {
  // One zero side is enough for an empty picture, and the other side must keep its value from the
  // header.
  for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 5}, std::pair{7, 0}}) {
    const auto file = TargaFile(static_cast<uint16_t>(w), static_cast<uint16_t>(h), 24, {});
    auto surface = LoadTargaFromMemory(file.data(), file.size());
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->Width(), w);
    EXPECT_EQ(surface->Height(), h);
  }
}

TEST(Targa, ShortFilesAreRefused) {
  for (uint8_t depth : {24, 32}) {
    const auto file = TargaFile(2, 2, depth, kFileOrder);
    // Cuts inside the header and inside the pixels are both covered, from 0 bytes up to one short.
    for (size_t n = 0; n < file.size(); ++n) {
      std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<long>(n));
      EXPECT_EQ(LoadTargaFromMemory(cut.data(), cut.size()), nullptr) << int(depth) << " " << n;
    }
  }
  // A header that claims the largest picture, with nothing behind it.
  const auto huge = TargaFile(0xFFFF, 0xFFFF, 32, {});
  // The claimed pixels need 65535 * 65535 * 4 bytes, about 17 GB, which does not fit in 32 bits.
  EXPECT_EQ(LoadTargaFromMemory(huge.data(), huge.size()), nullptr);
  EXPECT_EQ(LoadTargaFromMemory(nullptr, 0), nullptr);
}

TEST(Targa, BytesAfterThePictureAreIgnored) {
  auto file = TargaFile(2, 2, 24, kFileOrder);
  // Targa files may carry a footer after the pixels, so extra length is no reason to refuse one.
  file.insert(file.end(), {'T', 'R', 'U', 'E', 'V', 'I', 'S', 'I', 'O', 'N'});
  auto surface = LoadTargaFromMemory(file.data(), file.size());
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(Pixels(*surface), kTopFirst);
}

}  // namespace
