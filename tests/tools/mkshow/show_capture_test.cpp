// A made show, played by zemlo99-capture: the picture around the windows is the
// visitor's background, and the invitation scrolls upward through the window.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "canvas.h"
#include "image_io.h"
#include "mkshow_test_util.h"
#include "scene_style.h"

using namespace zemlo99;

namespace {

constexpr uint32_t kOwnColour = 0x2860A0;
constexpr int32_t kGlow = 7;  // the frames' glow reaches this far outside a window
// The window's plain rows: the scroller fades its top 16 and bottom 15 rows.
constexpr int32_t kTopFadeRows = 16;
constexpr int32_t kBottomFadeStart = 175;

bool NearWindow(int32_t x, int32_t y) {
  for (const Area& r : {kScrollerArea, kAnimationBoxArea})
    if (x >= r.left - kGlow && x < r.right + kGlow && y >= r.top - kGlow && y < r.bottom + kGlow)
      return true;
  return false;
}

class ShowCaptureTest : public ScratchTest {};

TEST_F(ShowCaptureTest, TheTextScrollsThroughTheWindowOverTheGivenBackground) {
  std::vector<uint32_t> own(320 * 200, kOwnColour);
  std::string error;
  ASSERT_TRUE(WritePicture(Path("own.png"), own.data(), 320, 200, &error)) << error;
  const ToolRun made =
      RunTool({MKSHOW_BIN, "--background", "own.png", "-o", "zemlo99.ks", SAMPLE_TEXT}, dir_);
  ASSERT_EQ(made.code, 0) << made.err;
  const ToolRun captured =
      RunTool({CAPTURE_BIN, "--seconds", "4", "--fps", "25", "--out", "capture"}, dir_);
  ASSERT_EQ(captured.code, 0) << captured.err;

  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_ / "capture"))
    if (e.path().extension() == ".png") names.push_back(e.path().string());
  std::sort(names.begin(), names.end());
  ASSERT_GE(names.size(), 60u);
  Picture early, late;
  ASSERT_TRUE(ReadPicture(names[names.size() - 11], &early, &error)) << error;
  ASSERT_TRUE(ReadPicture(names.back(), &late, &error)) << error;
  ASSERT_EQ(late.width, kScreenWidth);
  ASSERT_EQ(late.height, kScreenHeight);
  auto bg = ReadPictureEntry(Path("zemlo99.ks"), "bg.tga");
  ASSERT_NE(bg, nullptr);

  // Around the windows the screen is the background as stored, which is the given colour.
  int differ = 0;
  for (int32_t y = 0; y < kScreenHeight; ++y)
    for (int32_t x = 0; x < kScreenWidth; ++x) {
      if (NearWindow(x, y)) continue;
      const uint32_t p = late.pixels[static_cast<size_t>(y * kScreenWidth + x)];
      differ += p != bg->Lock()[y * kScreenWidth + x];
      differ += std::abs(Red(p) - Red(kOwnColour)) > 2 ||
                std::abs(Green(p) - Green(kOwnColour)) > 2 ||
                std::abs(Blue(p) - Blue(kOwnColour)) > 2;
    }
  EXPECT_EQ(differ, 0);

  // In the window's plain rows, the later frame is the earlier one moved up by a few rows,
  // and there is text to move.
  auto row = [](const Picture& p, int32_t k) {
    const auto* start =
        &p.pixels[static_cast<size_t>((kScrollerTop + k) * kScreenWidth + kScrollerArea.left)];
    return std::vector<uint32_t>(start, start + kScrollerArea.Width());
  };
  const uint32_t panel =
      early.pixels[static_cast<size_t>((kScrollerTop + 100) * kScreenWidth + kScrollerArea.left)];
  int ink = 0;
  for (int32_t k = kTopFadeRows; k < kBottomFadeStart; ++k)
    for (uint32_t p : row(early, k)) ink += std::abs(Green(p) - Green(panel)) > 60;
  EXPECT_GT(ink, 500) << "text in the window";
  int moved_by = 0;
  for (int32_t d = 1; d <= 30 && moved_by == 0; ++d) {
    bool same = true;
    for (int32_t k = kTopFadeRows; k + d < kBottomFadeStart && same; ++k)
      same = row(late, k) == row(early, k + d);
    if (same) moved_by = d;
  }
  EXPECT_GE(moved_by, 3) << "ten frames at 25 fps, 15 rows a second: 6 rows up";
  EXPECT_LE(moved_by, 9);
}

TEST_F(ShowCaptureTest, APreviewLandsBesideAnArchiveOfAnyName) {
  fs::create_directory(dir_ / "out");
  const ToolRun r =
      RunTool({MKSHOW_BIN, "--preview", "2", "-o", "out/party.ks", SAMPLE_TEXT}, dir_);
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir_ / "out"))
    left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"party.ks", "preview.mp4"}));
  EXPECT_GT(fs::file_size(dir_ / "out" / "preview.mp4"), 1000u);
  EXPECT_FALSE(fs::exists(dir_ / "zemlo99.ks"));
  EXPECT_FALSE(fs::exists(dir_ / "capture"));
}

}  // namespace
