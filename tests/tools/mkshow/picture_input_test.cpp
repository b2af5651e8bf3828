// Pictures as backgrounds: a JPEG is decoded already scaled down (libjpeg-turbo) and must
// cover the screen as the same picture decoded whole and then resampled does; damaged
// JPEGs are refused with the file's name and the reason.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "image_io.h"
#include "mkshow_test_util.h"
#include "show_sources.h"

using namespace zemlo99;

namespace {

class PictureInputTest : public ScratchTest {
 protected:
  // ffmpeg's smooth colour gradients, as a JPEG of good quality.
  void MakeJpeg(const std::string& name, const std::string& size) {
    ASSERT_EQ(RunTool({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                       "gradients=size=" + size + ":seed=3:speed=0.1:n=6", "-frames:v", "1", "-q:v",
                       "2", name},
                      dir_)
                  .code,
              0);
  }
};

struct Difference {
  double mean = 0;
  int most = 0;
};

Difference Compare(const Picture& a, const Picture& b) {
  Difference d;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      const int delta = std::abs(static_cast<int>(a.pixels[i] >> shift & 0xFF) -
                                 static_cast<int>(b.pixels[i] >> shift & 0xFF));
      d.mean += delta;
      d.most = std::max(d.most, delta);
    }
  }
  d.mean /= static_cast<double>(a.pixels.size() * 3);
  return d;
}

// The reference is the JPEG decoded whole by the general reader (stb), kept losslessly
// as a PNG and covered from there: the way every picture was read before. A 160 x 120
// cover keeps the pictures small: sizes at scales 8/8, 4/8, 3/8 and 1/8, wider and taller
// than the aspect, and one smaller than the cover.
TEST_F(PictureInputTest, AJpegScaledWhileDecodedCoversAsTheWholePictureDoes) {
  for (const char* size : {"160x120", "330x250", "700x400", "400x700", "1300x975", "100x75"}) {
    SCOPED_TRACE(size);
    MakeJpeg("photo.jpg", size);
    Picture whole, reference, covered;
    std::string error;
    ASSERT_TRUE(ReadPicture(Path("photo.jpg"), &whole, &error)) << error;
    ASSERT_TRUE(
        WritePicture(Path("photo.png"), whole.pixels.data(), whole.width, whole.height, &error))
        << error;
    ASSERT_TRUE(ReadPictureCovering(Path("photo.png"), 160, 120, &reference, &error)) << error;
    ASSERT_TRUE(ReadPictureCovering(Path("photo.jpg"), 160, 120, &covered, &error)) << error;
    ASSERT_EQ(covered.width, 160);
    ASSERT_EQ(covered.height, 120);
    ASSERT_EQ(covered.pixels.size(), 160u * 120u);
    const Difference d = Compare(covered, reference);
    // Within the rounding of two resamplings everywhere: a crop, a scale or a row out of
    // place shows as a larger difference on the gradients.
    EXPECT_LE(d.most, 6) << "mean " << d.mean;
    EXPECT_LT(d.mean, 1.0) << "most " << d.most;
  }
}

// Damaged files: the reason in words, and nothing read past the file's end.
TEST_F(PictureInputTest, ADamagedJpegIsRefusedWithItsReason) {
  MakeJpeg("good.jpg", "800x600");
  const std::string good = ReadFileText(Path("good.jpg"));
  struct Case {
    std::string name, bytes, says;
  };
  const Case cases[] = {
      {"half.jpg", good.substr(0, good.size() / 2), "damaged: the file ends early"},
      {"header.jpg", good.substr(0, 200), "damaged: the file ends early"},
      {"start.jpg", good.substr(0, 3), "damaged: the file ends early"},
      {"garbage.jpg", good.substr(0, 3) + std::string(500, '\x55'), "damaged ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileText(Path(c.name), c.bytes);
    Picture picture;
    std::string error;
    EXPECT_FALSE(ReadPictureCovering(Path(c.name), 640, 480, &picture, &error));
    EXPECT_EQ(error.rfind("cannot read " + Path(c.name) + ": " + c.says, 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace
