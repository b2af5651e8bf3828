// Videos as animation input: the shared reader (frame count at 25 fps, size, limits,
// unreadable files) and anmtool encode on a video made by ffmpeg itself.
#include <algorithm>
#include <string>
#include <vector>

#include "anim.h"
#include "mkshow_test_util.h"
#include "video_frames.h"

using namespace zemlo99;

namespace {

class VideoInputTest : public ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    // One second at 30 fps: 25 frames at the show's rate.
    ASSERT_EQ(RunTool({"ffmpeg", "-v", "error", "-f", "lavfi", "-i",
                       "testsrc=size=160x120:rate=30:d=1", "clip.mp4"},
                      dir_)
                  .code,
              0);
  }
};

TEST_F(VideoInputTest, FramesComeAt25FpsScaledToTheAskedSize) {
  std::vector<std::vector<uint32_t>> frames;
  std::string error;
  ASSERT_TRUE(ReadVideoFrames(Path("clip.mp4"), 64, 48, 1000, &frames, &error)) << error;
  ASSERT_EQ(frames.size(), 25u);
  for (const auto& f : frames) EXPECT_EQ(f.size(), 64u * 48u);
  EXPECT_NE(frames.front(), frames.back()) << "the test picture moves";
  // testsrc has colour bars: the frame is not one colour, and no pixel has a top byte.
  EXPECT_GT(std::count(frames[0].begin(), frames[0].end(), frames[0][0]), 0);
  EXPECT_LT(std::count(frames[0].begin(), frames[0].end(), frames[0][0]), 64 * 48);
  EXPECT_TRUE(
      std::all_of(frames[0].begin(), frames[0].end(), [](uint32_t p) { return p <= 0xFFFFFF; }));
}

// Names ffmpeg would otherwise take for an option or a protocol ("http:", "party:")
// are still plain files, given as a user types them: relative to the working folder.
TEST_F(VideoInputTest, OddFileNamesAreReadAsFiles) {
  for (const char* name : {"-y.mp4", "http:clip.mp4", "party:2027.mp4"}) {
    SCOPED_TRACE(name);
    fs::copy_file(dir_ / "clip.mp4", dir_ / name);
    const ToolRun r = RunTool({ANMTOOL_BIN, "encode", "-o", "odd.anm", "--", name}, dir_);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("odd.anm: 96x72, 25 frames")) << r.out;
  }
}

TEST_F(VideoInputTest, RefusalsNameTheFileAndTheReason) {
  WriteFileText(Path("junk.mp4"), "not a video at all");
  struct Case {
    std::string path;
    int32_t limit;
    std::string says;
  };
  const Case cases[] = {
      {Path("clip.mp4"), 24, "longer than 24 frames at 25 fps"},
      {Path("junk.mp4"), 100, "ffmpeg cannot read " + Path("junk.mp4") + ": "},
      {Path("missing.mp4"), 100,
       "cannot read " + Path("missing.mp4") + ": No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    std::vector<std::vector<uint32_t>> frames(3);
    std::string error;
    EXPECT_FALSE(ReadVideoFrames(c.path, 64, 48, c.limit, &frames, &error));
    EXPECT_TRUE(frames.empty());
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  std::vector<std::vector<uint32_t>> frames;
  std::string error;
  EXPECT_TRUE(ReadVideoFrames(Path("clip.mp4"), 64, 48, 25, &frames, &error))
      << "exactly at the limit: " << error;
}

TEST_F(VideoInputTest, AnmtoolEncodesAVideoWithOneSummaryLine) {
  const ToolRun quiet = RunTool({ANMTOOL_BIN, "encode", "-o", "clip.anm", "clip.mp4"}, dir_);
  ASSERT_EQ(quiet.code, 0) << quiet.err;
  EXPECT_EQ(std::count(quiet.out.begin(), quiet.out.end(), '\n'), 1) << quiet.out;
  EXPECT_TRUE(quiet.out.starts_with("clip.anm: 96x72, 25 frames, ")) << quiet.out;
  const std::string bytes = ReadFileText(Path("clip.anm"));
  CAnim anim;
  ASSERT_TRUE(anim.LoadFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  EXPECT_EQ(anim.GetFrameCount(), 25);

  const ToolRun verbose = RunTool(
      {ANMTOOL_BIN, "encode", "--verbose", "--size", "32x24", "-o", "small.anm", "clip.mp4"}, dir_);
  ASSERT_EQ(verbose.code, 0) << verbose.err;
  EXPECT_EQ(std::count(verbose.out.begin(), verbose.out.end(), '\n'), 26) << verbose.out;
  EXPECT_TRUE(verbose.out.starts_with("frame 0: ")) << verbose.out;
  EXPECT_NE(verbose.out.find("small.anm: 32x24, 25 frames, "), std::string::npos) << verbose.out;
}

}  // namespace
