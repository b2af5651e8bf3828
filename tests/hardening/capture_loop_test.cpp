// Fifty looping passes of the intro over its own media. zemlo99-capture runs
// them and must end cleanly - in the sanitizer build that includes the leak
// checker at exit. The same looping run in this process, through WinMain on
// the headless backends as the tool drives it, measures the heap: the peak of
// every pass after the second is that of the second. Long: runs only with
// ZEMLO_LONG_RUNS=1.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "config_dialog.h"
#include "error.h"
#include "headless.h"
#include "settings.h"
#include "tool_run.h"
#include "win_main.h"

using namespace zemlo99;

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

constexpr int kPasses = 50;
constexpr double kPassSeconds = 0.1;

class LongRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("ZEMLO_LONG_RUNS")) GTEST_SKIP() << "a long run: set ZEMLO_LONG_RUNS=1";
    dir_ = fs::temp_directory_path() / ("zemlo_capture_loop_" + std::to_string(getpid()));
    fs::create_directories(dir_ / "data");
    fs::copy_file(INTRO_ARCHIVE, dir_ / "zemlo99.ks");
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(LongRun, CaptureLoopsFiftyPassesAndEndsCleanly) {
  // The tool inherits our environment; a sanitized tool checks for leaks as it ends.
  if (kSanitized) setenv("ASAN_OPTIONS", "detect_leaks=1", 1);
  const ToolRun run = RunTool({CAPTURE_BINARY, "--loop", std::to_string(kPasses), "--seconds",
                               std::to_string(kPassSeconds), "--out", "frames"},
                              dir_.string());
  EXPECT_EQ(run.code, 0) << (kSanitized ? "the leak checker ends with 23 when it finds leaks" : "")
                         << run.err;
  EXPECT_TRUE(fs::exists(dir_ / "frames" / "audio.wav"));
  EXPECT_FALSE(fs::exists(dir_ / "frames" / "report.txt"));  // no error reached the user
}

// Bytes a recorded list of lines holds, with the allocator's per-block overhead.
int64_t LinesBytes(const std::vector<std::string>& lines) {
  constexpr int64_t kBlockOverhead = 16;
  int64_t bytes = int64_t(lines.capacity() * sizeof(std::string)) + kBlockOverhead;
  for (const std::string& line : lines)
    if (line.capacity() > 15)
      bytes += int64_t(line.capacity()) + 1 + kBlockOverhead;  // beyond the inline buffer
  return bytes;
}

// Heap in use, from the allocator's own count. What the headless backend
// records for the whole run - the audio and the log of music calls - is
// meant to grow, so it is not counted.
int64_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return int64_t(info.uordblks + info.hblkhd) -
         int64_t(HeadlessAudio().capacity() * sizeof(int16_t)) - LinesBytes(HeadlessMusicCalls());
}

TEST_F(LongRun, PeakHeapOfEveryPassAfterTheSecondIsFlat) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's allocator keeps its own books";
  const fs::path previous = fs::current_path();
  fs::current_path(dir_);
  HeadlessReset();
  HeadlessSetFrameRate(50);
  Settings = RunSettings{};
  HeadlessDialogSetScript([](HWND dialog, int) {
    HeadlessDialogClick(dialog, kIdLoopDemo);
    HeadlessDialogClick(dialog, kIdRun);
  });
  std::vector<int64_t> peaks;  // per pass, sampled at every key check and console update
  double pass_start = -1;
  auto sample = [&] {
    if (!peaks.empty()) peaks.back() = std::max(peaks.back(), HeapInUse());
  };
  HeadlessSetKeyHook([&](double now) -> int32_t {
    if (pass_start < 0) {
      pass_start = now;
      peaks.push_back(0);
    }
    sample();
    if (now - pass_start < kPassSeconds - 1e-9) return 0;
    pass_start = -1;
    if (int(peaks.size()) == kPasses) RaiseError("quit");
    return 1;
  });
  HeadlessSetUpdateHook([&](const uint32_t*, int32_t, int32_t) { sample(); });
  EXPECT_EQ(WinMain(ProgramDialogs(), nullptr, nullptr, 0), 0);
  HeadlessSetKeyHook(nullptr);
  HeadlessSetUpdateHook(nullptr);
  fs::current_path(previous);

  ASSERT_EQ(int(peaks.size()), kPasses);
  // The samples jitter by a few hundred bytes; growth of 100 bytes a pass
  // would pass this by the last pass.
  constexpr int64_t kSlack = 4096;
  for (int pass = 2; pass < kPasses; ++pass)
    EXPECT_LE(peaks[size_t(pass)], peaks[1] + kSlack) << "pass " << pass + 1 << " against pass 2";
  std::printf("peak heap: pass 1 %lld, pass 2 %lld, pass %d %lld bytes\n",
              static_cast<long long>(peaks[0]), static_cast<long long>(peaks[1]), kPasses,
              static_cast<long long>(peaks.back()));
}

}  // namespace
