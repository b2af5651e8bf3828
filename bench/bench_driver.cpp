// bench_driver.cpp - the intro's per-iteration work on its default media
// (the run folder's archive, ZEMLO_BENCH_ARCHIVE) against a memcpy of a whole
// 640 x 480 frame.
//   AnimDraw/steady      CAnim::Draw one frame further per call, step 1 (one decode a call)
//   AnimDraw/crossfade   step 4, one position further per call (composing, a decode every 4th)
//   DrawInfoScroller     one redraw of the 600 x 190 band
//   LoopIteration/plain  PresentationLoop::Step on the headless console, the scroll clock
//                        held still (no scroller redraw), the animation clock at 50 updates/s
//   LoopIteration/mixed  both clocks running at 50 updates/s: a redraw every 3-4 iterations
//   FrameMemcpy          memcpy of 640 x 480 x 4 bytes
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "anim.h"
#include "console.h"
#include "fade_table.h"
#include "file_system.h"
#include "headless.h"
#include "info_scroller.h"
#include "presentation_loop.h"
#include "show_layout.h"
#include "surface.h"
#include "targa.h"
#include "timer.h"

using namespace zemlo99;

namespace {

// The intro's media, loaded once from the run folder's archive.
struct Media {
  bool ok = false;
  std::array<CAnim, kAnimationCount> animations;
  std::unique_ptr<Surface> background, info;

  Media() {
    GlobalArchive.Close();
    if (!FileSystemInit(ZEMLO_BENCH_ARCHIVE, "data/")) return;
    ok = true;
    for (int i = 0; i < kAnimationCount; ++i)
      ok = ok && animations[size_t(i)].Load(kAnimationFiles[i]);
    background = LoadTarga(kBackgroundFile);
    info = LoadTarga(kInfoFile);
    ok = ok && background && info;
    GlobalArchive.Close();  // everything is in memory now
    BuildFadeTable();
  }
};

Media& TheMedia() {
  static Media media;
  return media;
}

bool NeedMedia(benchmark::State& state) {
  if (TheMedia().ok) return true;
  state.SkipWithError("no default media at " ZEMLO_BENCH_ARCHIVE);
  return false;
}

void BM_AnimDraw(benchmark::State& state, int32_t step) {
  if (!NeedMedia(state)) return;
  CAnim& anim = TheMedia().animations[2];
  Surface box(kBoxWidth, kBoxHeight, Format32());
  int32_t position = 0;
  for (auto _ : state) {
    anim.Draw(&box, 0, position++, step);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
}

void BM_DrawInfoScroller(benchmark::State& state) {
  if (!NeedMedia(state)) return;
  Surface work(kScreenWidth, kScreenHeight, Format32());
  TheMedia().background->Copy(work, kScreenArea, kScreenArea);
  int32_t position = 0;
  for (auto _ : state) {
    DrawInfoScroller(work, *TheMedia().info, position);
    position = (position + 1) % kInfoPeriod;
    benchmark::ClobberMemory();
  }
}

void BM_LoopIteration(benchmark::State& state, bool scroll) {
  if (!NeedMedia(state)) return;
  Media& media = TheMedia();
  HeadlessReset();
  HeadlessSetFrameRate(50);
  Console console;
  console.Open("bench", kScreenWidth, kScreenHeight, Format32(), 2);
  Surface work(kScreenWidth, kScreenHeight, Format32());
  Surface box(kBoxWidth, kBoxHeight, Format32());
  media.background->Copy(work, kScreenArea, kScreenArea);
  Timer scroll_clock, animation_clock;
  if (scroll) scroll_clock.Start();  // a stopped clock reads 0: one redraw, then none
  animation_clock.Start();
  PresentationScene scene{&console,
                          &work,
                          &box,
                          media.background.get(),
                          media.info.get(),
                          media.animations,
                          &scroll_clock,
                          &animation_clock,
                          0};
  PresentationLoop loop;
  loop.Step(scene);  // the first iteration always redraws the band
  for (auto _ : state) loop.Step(scene);
  console.Close();
}

void BM_FrameMemcpy(benchmark::State& state) {
  std::vector<uint32_t> in(size_t(kScreenWidth) * kScreenHeight, 0x123456), out(in.size());
  for (auto _ : state) {
    std::memcpy(out.data(), in.data(), in.size() * 4);
    benchmark::ClobberMemory();
  }
}

BENCHMARK_CAPTURE(BM_AnimDraw, steady, 1);
BENCHMARK_CAPTURE(BM_AnimDraw, crossfade, 4);
BENCHMARK(BM_DrawInfoScroller);
BENCHMARK_CAPTURE(BM_LoopIteration, plain, false);
BENCHMARK_CAPTURE(BM_LoopIteration, mixed, true);
BENCHMARK(BM_FrameMemcpy);

}  // namespace
