// Tests of the capture tool's recording: the key policy of its passes and
// the files of a short looping run.
#include "capture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "intro_fixtures.h"
#include "presentation_loop.h"
#include "show_layout.h"

using namespace zemlo99;

namespace {

namespace fs = std::filesystem;
using Answer = CaptureKeyPolicy::Answer;

// Each pass begins at its first check and ends `after` updates later; the
// quit pass ends by "quit".
TEST(CaptureKeyPolicy, EachPassEndsItsOwnTimeAfterItBegan) {
  CaptureKeyPolicy keys(3, 2);
  struct Step {
    uint64_t updates;
    Answer answer;
  };
  const Step steps[] = {{5, Answer::None},  {7, Answer::None},  {8, Answer::Key},
                        {20, Answer::None}, {22, Answer::None}, {23, Answer::Quit}};
  for (const Step& s : steps) EXPECT_EQ(keys.Check(s.updates), s.answer) << s.updates;
}

TEST(CaptureKeyPolicy, WithoutAQuitPassEveryPassEndsByAKey) {
  CaptureKeyPolicy keys(0, 0);
  for (uint64_t updates : {0u, 10u, 11u}) EXPECT_EQ(keys.Check(updates), Answer::Key);
}

// The rates the configuration dialog lists, at their places in its list; any other is
// refused before the intro starts, with the list in the message, and nothing is written.
TEST(CaptureRate, OnlyTheDialogsRatesAreAcceptedAtTheirPlaceInItsList) {
  const std::pair<int, int> rates[] = {{44100, 0}, {22050, 1}, {11025, 2}, {8000, 3}};
  for (const auto& [rate, place] : rates) {
    int index = -1;
    EXPECT_TRUE(CaptureRateIndex(rate, index)) << rate;
    EXPECT_EQ(index, place) << rate;
  }
  TempWorkDir dir;
  for (int rate : {48000, 0, -44100}) {
    int index = 7;
    EXPECT_FALSE(CaptureRateIndex(rate, index)) << rate;
    EXPECT_EQ(index, 7) << rate;
    CaptureOptions options;
    options.rate = rate;
    options.out = "out";
    const CaptureResult result = RunCapture(options);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "the mixing rate must be 44100, 22050, 11025 or 8000");
    EXPECT_FALSE(fs::exists("out"));
  }
}

class Capture : public ::testing::Test {
 protected:
  void SetUp() override { WriteArchive("zemlo99.ks", IntroMedia()); }
  TempWorkDir dir_;
};

// Two passes of 0.2 s at 10 updates a second: per pass one loading screen,
// four background pictures and two loop iterations.
TEST_F(Capture, LoopingRunWritesFramesAudioAndTheDebugScreen) {
  CaptureOptions options;
  options.seconds = 0.2;
  options.fps = 10;
  options.loop = 2;
  options.debug = true;
  options.rate = 22050;
  options.out = "out";
  WriteFileBytes("out/frame-00099.png", Bytes{1});  // left over from an earlier capture
  // The show's picks are the C library's rand() % 10 in order; from a known seed they are known.
  // Each pass picks one at its start and one when the two-frame animation has ended.
  std::srand(1);
  std::string expected_picks;
  for (int i = 0; i < 4; ++i) expected_picks += AnimationFileName(std::rand() % 10) + "\n";
  std::srand(1);
  const CaptureResult result = RunCapture(options);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.frames, 14u);
  EXPECT_TRUE(fs::exists("out/frame-00000.png"));
  EXPECT_TRUE(fs::exists("out/frame-00013.png"));
  EXPECT_FALSE(fs::exists("out/frame-00014.png"));
  EXPECT_FALSE(fs::exists("out/frame-00099.png"));
  EXPECT_FALSE(fs::exists("out/report.txt"));  // "quit" is not reported

  EXPECT_EQ(ReadFileText("out/picks.txt"), expected_picks);

  const std::string wav = ReadFileText("out/audio.wav");
  ASSERT_EQ(wav.size(), 44u + 14u * 2205u * 4u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(static_cast<uint8_t>(wav[24]) | static_cast<uint8_t>(wav[25]) << 8, 22050);
  EXPECT_NE(wav.find_first_not_of('\0', 44), std::string::npos);  // the song is heard

  const std::string debug = ReadFileText("out/debug.txt");
  EXPECT_EQ(debug.substr(0, debug.find('\n')), "            Quorvath Demo System");
  EXPECT_NE(debug.find("An exception occured : quit\nStopping music\nFreeing module\n"
                       "End of demo, I hope you enjoyed it :)\n"),
            std::string::npos);
}

TEST_F(Capture, AReportedErrorIsSaved) {
  WriteArchive("zemlo99.ks", {});
  CaptureOptions options;
  options.out = "out";
  const CaptureResult result = RunCapture(options);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(ReadFileText("out/report.txt"), "error loading trellum.mod\n");
  EXPECT_FALSE(fs::exists("out/debug.txt"));
}

// A pass lasts until the sheet's last inked row has scrolled out, and one update more: at
// 15 rows a second and 50 updates, row r is gone (r + 1) * 10 / 3 updates on, rounded up.
TEST_F(Capture, APassLastsUntilTheSheetsLastInkedRowHasScrolledOut) {
  const struct {
    int32_t row;  // the last row with ink; -1: none (row 0 counts as none too)
    double seconds;
  } cases[] = {{-1, 0.10}, {0, 0.10}, {1, 0.16}, {14, 1.02}, {2799, 186.70}};
  for (const auto& c : cases) {
    // Colour key everywhere but one row of ink (rows stored bottom first).
    std::vector<uint32_t> pixels(static_cast<size_t>(kInfoWidth) * kInfoPeriod, kInfoColourKey);
    if (c.row >= 0)
      pixels[static_cast<size_t>(kInfoPeriod - 1 - c.row) * kInfoWidth + 7] = 0xE0D0C0;
    auto media = IntroMedia();
    for (auto& [name, bytes] : media)
      if (name == kInfoFile) bytes = fixtures::TargaFile(kInfoWidth, kInfoPeriod, 24, pixels);
    WriteArchive("zemlo99.ks", media);
    double seconds = 0;
    std::string error;
    ASSERT_TRUE(CapturePassSeconds("zemlo99.ks", 50, &seconds, &error)) << error;
    EXPECT_NEAR(seconds, c.seconds, 1e-9) << c.row;
  }
}

TEST_F(Capture, APassOfAShowWithoutItsSheetIsRefusedWithTheReason) {
  double seconds = 5;
  std::string error;
  EXPECT_FALSE(CapturePassSeconds("missing.ks", 50, &seconds, &error));
  EXPECT_EQ(error.rfind("cannot open missing.ks: ", 0), 0u) << error;
  WriteArchive("zemlo99.ks", {});
  EXPECT_FALSE(CapturePassSeconds("zemlo99.ks", 50, &seconds, &error));
  EXPECT_EQ(error.rfind("cannot read info.tga from zemlo99.ks: ", 0), 0u) << error;
  WriteArchive("zemlo99.ks", {{"info.tga", Bytes{1, 2, 3}}});
  EXPECT_FALSE(CapturePassSeconds("zemlo99.ks", 50, &seconds, &error));
  EXPECT_EQ(error.rfind("info.tga in zemlo99.ks: ", 0), 0u) << error;
  EXPECT_EQ(seconds, 5);
}

}  // namespace
