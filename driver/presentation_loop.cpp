// presentation_loop.cpp - one iteration: key test, scroller, animation box, update.
#include "presentation_loop.h"

#include <cstdlib>

#include "info_scroller.h"

using namespace zemlo99;

namespace {

AnimationPickHook g_pick_hook = nullptr;
void* g_pick_user = nullptr;

// Picks the next animation and restarts its clock; returns the frame to show.
int32_t NextAnimation(PresentationScene& scene) {
  scene.current_animation = PickAnimation();
  scene.animation_clock->Stop();
  scene.animation_clock->Set(0.0);
  scene.animation_clock->Start();
  return 0;
}

}  // namespace

int32_t PickAnimation() {
  const int32_t animation = std::rand() % kAnimationCount;
  if (g_pick_hook) g_pick_hook(animation, g_pick_user);
  return animation;
}

void SetAnimationPickHook(AnimationPickHook hook, void* user) {
  g_pick_hook = hook;
  g_pick_user = user;
}

bool PresentationLoop::Step(PresentationScene& scene) {
  Console& console = *scene.console;
  if (console.Key() == 1) return false;

  const auto scroll = static_cast<int32_t>(scene.scroll_clock->Time() * kScrollRowsPerSecond);
  if (scroll != last_scroll_) {
    scene.background->Copy(*scene.work, kScrollerArea, kScrollerArea);
    DrawInfoScroller(*scene.work, *scene.info, scroll);
    last_scroll_ = scroll;
  }
  // Every iteration, changed or not. The console's pages are all the same
  // memory, so when nothing moved this only repeats the last copy.
  scene.work->Copy(console, kScrollerArea, kScrollerArea);

  auto frame = static_cast<int32_t>(scene.animation_clock->Time() * kAnimFramesPerSecond);
  if (frame >= scene.animations[scene.current_animation].GetFrameCount())
    frame = NextAnimation(scene);
  scene.animations[scene.current_animation].Draw(scene.box, 0, frame, 1);
  scene.box->Copy(console, kBoxSourceArea, kAnimationBoxArea);

  console.Update();
  return true;
}

void RunPresentationLoop(PresentationScene& scene) {
  PresentationLoop loop;
  while (loop.Step(scene)) {
  }
}
