// Ten minutes of virtual time at 50 console updates a second with the
// intro's own media, through WinMain on the headless backends: no error,
// the text band shows the scroll position of every moment, across its wraps
// at 2800 rows, and the animations follow the pseudo-random generator.
// Long: runs only with ZEMLO_LONG_RUNS=1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "anim.h"
#include "config_dialog.h"
#include "headless.h"
#include "info_scroller.h"
#include "kistel_archive.h"
#include "presentation_loop.h"
#include "settings.h"
#include "surface.h"
#include "targa.h"
#include "win_main.h"

using namespace zemlo99;

namespace {

namespace fs = std::filesystem;

constexpr double kFps = 50;
constexpr double kSeconds = 600;
// Plain rows of the band show the text unblended: rows 16..174, every 5th column.
constexpr int32_t kColumnStep = 5;

uint64_t HashBox(const uint32_t* screen) {
  uint64_t h = 1469598103934665603ull;
  for (int32_t y = kAnimationBoxArea.top; y < kAnimationBoxArea.bottom; ++y)
    for (int32_t x = kAnimationBoxArea.left; x < kAnimationBoxArea.right; ++x)
      h = (h ^ screen[y * kScreenWidth + x]) * 1099511628211ull;
  return h;
}

// The intro's media, read from its archive, as the checks need them.
struct Reference {
  std::unique_ptr<Surface> info, background;
  std::map<uint64_t, std::set<int>> box_animations;  // box picture -> animations showing it
  std::vector<int32_t> frame_counts;

  explicit Reference(const std::string& archive_path) {
    KistelArchive archive;
    EXPECT_TRUE(archive.Open(archive_path.c_str()));
    auto load = [&](const char* name) {
      OwnedBuffer bytes = archive.Read(name);
      EXPECT_NE(bytes, nullptr) << name;
      const size_t size = bytes ? size_t(archive.EntrySize(name)) : 0;
      return std::make_pair(std::move(bytes), size);
    };
    auto [info_bytes, info_size] = load("info.tga");
    info = LoadTargaFromMemory(info_bytes.get(), info_size);
    auto [bg_bytes, bg_size] = load("bg.tga");
    background = LoadTargaFromMemory(bg_bytes.get(), bg_size);
    Surface box(kBoxWidth, kBoxHeight, Format32()), screen(kScreenWidth, 480, Format32());
    for (int a = 0; a < kAnimationCount; ++a) {
      char name[8];
      std::snprintf(name, sizeof name, "%x.anm", a + 1);
      auto [bytes, size] = load(name);
      CAnim anim;
      EXPECT_TRUE(anim.LoadFromMemory(bytes.get(), size)) << name;
      frame_counts.push_back(anim.GetFrameCount());
      for (int32_t f = 0; f < anim.GetFrameCount(); ++f) {
        anim.Draw(&box, 0, f, 1);
        box.Copy(screen, kBoxSourceArea, kAnimationBoxArea);
        box_animations[HashBox(screen.Lock())].insert(a);
      }
    }
  }

  // Whether the band on the screen shows scroll position p.
  bool BandShows(const uint32_t* screen, int64_t p) const {
    const uint32_t* text = info->Lock();
    const uint32_t* under = background->Lock();
    for (int32_t k = kTopFadeRows; k < kBottomFadeStart; ++k) {
      const int64_t row = (p + k) % kInfoPeriod;
      const int32_t y = kScrollerTop + k;
      for (int32_t x = 0; x < kScrollerWidth; x += kColumnStep) {
        const uint32_t t = text[row * info->Width() + x];
        const uint32_t want = t == kInfoColourKey ? under[y * kScreenWidth + kScrollerLeft + x] : t;
        if (screen[y * kScreenWidth + kScrollerLeft + x] != want) return false;
      }
    }
    return true;
  }
};

class Soak : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("ZEMLO_LONG_RUNS")) GTEST_SKIP() << "a long run: set ZEMLO_LONG_RUNS=1";
    dir_ = fs::temp_directory_path() / ("zemlo_soak_" + std::to_string(getpid()));
    fs::create_directories(dir_ / "data");
    fs::copy_file(INTRO_ARCHIVE, dir_ / "zemlo99.ks");
    previous_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    if (dir_.empty()) return;
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }
  fs::path dir_, previous_;
};

TEST_F(Soak, TenMinutesAtFiftyFramesASecond) {
  const Reference ref("zemlo99.ks");
  ASSERT_TRUE(ref.info && ref.background);
  ASSERT_GE(ref.info->Width(), kInfoWidth);
  ASSERT_GE(ref.info->Height(), kInfoPeriod);

  HeadlessReset();
  HeadlessSetFrameRate(kFps);
  Settings = RunSettings{};
  std::srand(1);  // the generator's start state, as in a fresh process
  HeadlessDialogSetScript([](HWND dialog, int) { HeadlessDialogClick(dialog, kIdRun); });
  double loop_start = -1;
  HeadlessSetKeyHook([&](double now) -> int32_t {
    if (loop_start < 0) loop_start = now;
    return now - loop_start >= kSeconds - 1e-9 ? 1 : 0;
  });

  // Per update of the loop: whether the band shows the position the scroll
  // clock gives (within one row of floor(i * 15 / 50)), and the box's animations.
  int64_t scene_updates = -1, band_misses = 0, first_miss = -1, wraps = 0, unknown_boxes = 0;
  std::vector<std::set<int>> boxes;
  HeadlessSetUpdateHook([&](const uint32_t* screen, int32_t, int32_t) {
    if (scene_updates < 0 && !ref.BandShows(screen, 0)) return;  // loading and background pictures
    const int64_t i = ++scene_updates - 1;
    const int64_t expected = i * 15 / 50;
    if (expected > 0 && expected % kInfoPeriod == 0 && (i - 1) * 15 / 50 < expected) ++wraps;
    bool shown = false;
    for (int64_t p : {expected, expected + 1, expected - 1})
      shown = shown || (p >= 0 && ref.BandShows(screen, p));
    if (!shown && first_miss < 0) first_miss = i;
    band_misses += !shown;
    const auto found = ref.box_animations.find(HashBox(screen));
    unknown_boxes += found == ref.box_animations.end();
    boxes.push_back(found == ref.box_animations.end() ? std::set<int>{} : found->second);
  });

  EXPECT_EQ(WinMain(ProgramDialogs(), nullptr, nullptr, 0), 0);
  EXPECT_TRUE(HeadlessReportedErrors().empty());
  EXPECT_TRUE(HeadlessMessageBoxes().empty());
  ASSERT_GE(scene_updates, int64_t(kSeconds * kFps) - 1);

  EXPECT_EQ(band_misses, 0) << "first at loop update " << first_miss;
  EXPECT_EQ(wraps, int64_t(kSeconds * 15) / kInfoPeriod);  // 3 wraps in ten minutes
  EXPECT_EQ(unknown_boxes, 0);

  // Runs of one animation in the box, against the generator's choices: the
  // pass picks the first, the loop each next one; a choice repeated in a row
  // shows as one run that many times as long (two updates per frame).
  std::srand(1);
  std::vector<int> choices;
  for (int i = 0; i < 2000; ++i) choices.push_back(std::rand() % kAnimationCount);
  size_t c = 0, at = 0, runs = 0;
  while (at < boxes.size()) {
    const int a = choices[c];
    size_t repeats = 0;
    while (c < choices.size() && choices[c] == a) ++c, ++repeats;
    size_t length = 0;
    while (at < boxes.size() && boxes[at].count(a)) ++at, ++length;
    if (at == boxes.size()) break;  // the last run is cut short by the key press
    ASSERT_GT(length, 0u) << "run " << runs << ": the box does not show animation " << a;
    const int64_t want = int64_t(repeats) * 2 * ref.frame_counts[size_t(a)];
    EXPECT_LE(std::abs(int64_t(length) - want), int64_t(repeats) + 1)
        << "run " << runs << " of animation " << a;
    ++runs;
  }
  EXPECT_GT(runs, 20u);
  std::printf("soak: %lld loop updates, %lld wraps of the text, %zu animation runs checked\n",
              static_cast<long long>(scene_updates), static_cast<long long>(wraps), runs);
}

}  // namespace
