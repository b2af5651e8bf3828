// Tests of the presentation loop and pass on the headless console: what the
// first iterations draw, when the scroller is redrawn, how animations follow
// each other in the generator's order, and the pictures of a whole pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "anim.h"
#include "config_dialog.h"
#include "console.h"
#include "error.h"
#include "fade_table.h"
#include "headless.h"
#include "info_scroller.h"
#include "intro_fixtures.h"
#include "presentation_loop.h"
#include "settings.h"
#include "surface.h"
#include "timer.h"
#include "win_main.h"

using namespace zemlo99;

namespace {

constexpr int kFramesPerAnimation = 2;
// A pixel inside the scroller window's plain rows, and the animation box's centre.
constexpr int kTextX = 300, kTextY = kScrollerTop + 50;
constexpr int kBoxX = 509, kBoxY = 388;

uint32_t Pixel(const uint32_t* pixels, int x, int y) { return pixels[y * 640 + x]; }

// The colour the box shows for each frame of each fixture animation.
using FrameColours = std::array<std::array<uint32_t, kFramesPerAnimation>, kAnimationCount>;

FrameColours ReferenceColours() {
  FrameColours colours{};
  const auto media = IntroMedia();
  for (const auto& [name, bytes] : media) {
    if (!name.ends_with(".anm")) continue;
    const int index = std::stoi(name, nullptr, 16) - 1;
    CAnim anim;
    EXPECT_TRUE(anim.LoadFromMemory(bytes.data(), bytes.size()));
    Surface box(kBoxWidth, kBoxHeight, Format32());
    for (int f = 0; f < kFramesPerAnimation; ++f) {
      anim.Draw(&box, 0, f, 1);
      colours[index][f] = box.Lock()[72 * kBoxWidth + 96];
    }
  }
  return colours;
}

// Which (animation, frame) a box colour is; (-1, -1) for none.
std::pair<int, int> Identify(const FrameColours& colours, uint32_t colour) {
  for (int a = 0; a < kAnimationCount; ++a) {
    for (int f = 0; f < kFramesPerAnimation; ++f) {
      if (colours[a][f] == colour) return {a, f};
    }
  }
  return {-1, -1};
}

// The generator's next n choices of an animation, from its start state.
std::vector<int> Choices(int n) {
  std::srand(1);
  std::vector<int> choices;
  for (int i = 0; i < n; ++i) choices.push_back(std::rand() % kAnimationCount);
  std::srand(1);
  return choices;
}

// A scene of a presentation loop: a headless console, fixture pictures and animations.
class Loop : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    HeadlessSetFrameRate(32);  // clock readings exact in binary
    std::srand(1);
    console.Open("test", 640, 480, Format32(), 2);
    Fill(background, kBackgroundColour);
    Fill(work, kBackgroundColour);
    Fill(info, kInfoColour);
    for (const auto& [name, bytes] : IntroMedia()) {
      if (!name.ends_with(".anm")) continue;
      ASSERT_TRUE(
          animations[std::stoi(name, nullptr, 16) - 1].LoadFromMemory(bytes.data(), bytes.size()));
    }
    BuildFadeTable();
    scroll_clock.Start();
    animation_clock.Start();
  }
  static void Fill(Surface& s, uint32_t colour) {
    std::fill_n(s.Lock(), s.Width() * s.Height(), colour);
  }
  PresentationScene Scene(int32_t first) {
    return {&console,         &work, &box, &background, &info, animations, &scroll_clock,
            &animation_clock, first};
  }

  Console console;
  Surface work{640, 480, Format32()};
  Surface box{kBoxWidth, kBoxHeight, Format32()};
  Surface background{640, 480, Format32()};
  Surface info{600, 2800, Format32()};
  std::array<CAnim, kAnimationCount> animations;
  Timer scroll_clock, animation_clock;
};

TEST_F(Loop, AKeyWaitingBeforeTheFirstIterationDrawsNothing) {
  HeadlessSetKeyHook([](double) { return 1; });
  PresentationScene scene = Scene(4);
  RunPresentationLoop(scene);
  EXPECT_EQ(HeadlessUpdateCount(), 0u);
  EXPECT_TRUE(std::all_of(console.Pixels(), console.Pixels() + 640 * 480,
                          [](uint32_t p) { return p == 0; }));
  EXPECT_EQ(Pixel(work.Lock(), kTextX, kTextY), kBackgroundColour);
  EXPECT_EQ(scene.current_animation, 4);
  EXPECT_EQ(std::rand() % kAnimationCount, Choices(1)[0]);  // the generator was not used
}

TEST_F(Loop, TheFirstIterationDrawsTheScrollerAndTheBox) {
  const FrameColours colours = ReferenceColours();
  PresentationScene scene = Scene(6);
  PresentationLoop loop;
  ASSERT_TRUE(loop.Step(scene));
  ASSERT_EQ(HeadlessUpdateCount(), 1u);
  const uint32_t* shown = HeadlessLastPicture().data();
  EXPECT_EQ(Pixel(work.Lock(), kTextX, kTextY), kInfoColour);
  EXPECT_EQ(Pixel(shown, kTextX, kTextY), kInfoColour);
  EXPECT_EQ(Pixel(shown, kBoxX, kBoxY), colours[6][0]);
  // The squeezed box: 128 rows from 324, nothing below them.
  EXPECT_EQ(Pixel(shown, kBoxX, 451), colours[6][0]);
  EXPECT_EQ(Pixel(shown, kBoxX, 452), 0u);
}

// The scroller is redrawn only when the position moves (15 a second at
// 32 updates a second: at the 4th iteration); the console gets its window every time.
TEST_F(Loop, TheScrollerIsRedrawnOnlyWhenThePositionMoves) {
  PresentationScene scene = Scene(0);
  PresentationLoop loop;
  ASSERT_TRUE(loop.Step(scene));
  constexpr uint32_t kMark = 0x00123456;
  work.Lock()[kTextY * 640 + kTextX] = kMark;
  const bool marked[] = {true, true, false};  // iterations 2, 3, 4
  for (bool expected : marked) {
    ASSERT_TRUE(loop.Step(scene));
    EXPECT_EQ(Pixel(HeadlessLastPicture().data(), kTextX, kTextY) == kMark, expected);
  }
}

// Two-frame animations at 25 frames a second, 32 iterations a second: each
// shows frames 0, 0, 1, then the generator picks the next one, whose frame 0
// shows in that same iteration.
TEST_F(Loop, AnimationsFollowTheGeneratorsChoices) {
  const FrameColours colours = ReferenceColours();
  const std::vector<int> choices = Choices(6);
  PresentationScene scene = Scene(7);
  PresentationLoop loop;
  std::vector<std::pair<int, int>> shown;
  std::vector<std::pair<int, int>> expected;
  const int frames[] = {0, 0, 1};
  for (int i = 0; i < 3 * 6; ++i) {
    ASSERT_TRUE(loop.Step(scene));
    shown.push_back(Identify(colours, Pixel(HeadlessLastPicture().data(), kBoxX, kBoxY)));
    const int animation = i < 3 ? 7 : choices[static_cast<size_t>(i / 3 - 1)];
    expected.emplace_back(animation, frames[i % 3]);
  }
  EXPECT_EQ(shown, expected);
}

// Whole runs: the pictures the console showed, one per update.
class PassPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    Settings = RunSettings{};
    std::srand(1);
    WriteArchive("zemlo99.ks", IntroMedia());
    HeadlessSetUpdateHook([this](const uint32_t* pixels, int32_t, int32_t) {
      shown_.push_back(
          {Pixel(pixels, 5, 5), Pixel(pixels, kTextX, kTextY), Pixel(pixels, kBoxX, kBoxY)});
    });
  }
  struct Shown {
    uint32_t corner, text, box;
  };
  TempWorkDir dir_;
  std::vector<Shown> shown_;
};

TEST_F(PassPictures, LoadingScreenThenFourBackgroundsThenTheScene) {
  HeadlessSetKeyHook([](double now) { return now > 0.15 ? 1 : 0; });
  HeadlessDialogSetScript([](HWND d, int) { HeadlessDialogClick(d, kIdRun); });
  EXPECT_EQ(WinMain(ProgramDialogs(), nullptr, nullptr, 0), 0);
  ASSERT_GE(shown_.size(), 6u);
  EXPECT_EQ(shown_[0].corner, kLoadingColour);
  EXPECT_EQ(shown_[0].text, kLoadingColour);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(shown_[i].text, kBackgroundColour) << i;
    EXPECT_EQ(shown_[i].box, kBackgroundColour) << i;
  }
  EXPECT_EQ(shown_[5].text, kInfoColour);
  EXPECT_EQ(shown_[5].corner, kBackgroundColour);
  EXPECT_NE(shown_[5].box, kBackgroundColour);
}

TEST_F(PassPictures, WithoutALoadingPictureThereIsNoLoadingScreen) {
  auto media = IntroMedia();
  media.erase(media.begin());  // loading.tga
  WriteArchive("zemlo99.ks", media);
  HeadlessSetKeyHook([](double) { return 1; });
  HeadlessDialogSetScript([](HWND d, int) { HeadlessDialogClick(d, kIdRun); });
  EXPECT_EQ(WinMain(ProgramDialogs(), nullptr, nullptr, 0), 0);
  ASSERT_EQ(shown_.size(), 4u);
  EXPECT_EQ(shown_[0].corner, kBackgroundColour);
  EXPECT_TRUE(HeadlessReportedErrors().empty());
}

// Looping: every pass shows its loading screen again and reloads the module,
// the console stays open, and the animations go on with the same sequence.
TEST_F(PassPictures, LoopingPassesContinueThePseudoRandomSequence) {
  const FrameColours colours = ReferenceColours();
  const std::vector<int> choices = Choices(40);
  int passes = 0;
  double start = -1;
  bool console_stayed_open = true;
  HeadlessSetKeyHook([&](double now) -> int32_t {
    if (start < 0) {
      start = now;
      ++passes;
      console_stayed_open &= HeadlessConsoleOpen();
    }
    if (now - start < 0.5) return 0;
    start = -1;
    if (passes == 3) RaiseQuit();
    return 1;
  });
  HeadlessDialogSetScript([](HWND d, int) {
    HeadlessDialogClick(d, kIdLoopDemo);
    HeadlessDialogClick(d, kIdRun);
  });
  EXPECT_EQ(WinMain(ProgramDialogs(), nullptr, nullptr, 0), 0);
  EXPECT_EQ(passes, 3);
  EXPECT_TRUE(console_stayed_open);

  int loading_screens = 0;
  std::vector<int> starts;  // each animation shown from its frame 0
  std::pair<int, int> previous{-1, -1};
  for (const Shown& s : shown_) {
    loading_screens += s.corner == kLoadingColour;
    const std::pair<int, int> now = Identify(colours, s.box);
    if (now.first >= 0 && now.second == 0 && now != previous) starts.push_back(now.first);
    previous = now;
  }
  EXPECT_EQ(loading_screens, 3);
  ASSERT_GT(starts.size(), 10u);
  EXPECT_EQ(starts,
            std::vector<int>(choices.begin(), choices.begin() + static_cast<long>(starts.size())));
  int songs_loaded = 0;
  for (const std::string& call : HeadlessMusicCalls())
    songs_loaded += call.starts_with("FMUSIC_LoadSongMemory");
  EXPECT_EQ(songs_loaded, 3);
}

}  // namespace
