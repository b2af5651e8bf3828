// presentation_loop.h - the visible part of a pass: the info text scrolling at
// 15 rows a second and the animations playing at 25 frames a second in the
// box, driven by two clocks, until a key press is waiting.
//
//   PresentationScene scene{&console, work, box, bg, info, anims, &scroll, &anim_clock, first};
//   RunPresentationLoop(scene);        // returns when Key() reports a press
//
//   PresentationLoop loop;              // or one iteration at a time
//   while (loop.Step(scene)) {}
//
// Everything in the scene belongs to the pass; the loop only moves the
// current animation index on. Results of copies and draws are not tested.
#pragma once

#include <cstdint>
#include <span>

#include "anim.h"
#include "console.h"
#include "show_layout.h"
#include "surface.h"
#include "timer.h"

struct PresentationScene {
  zemlo99::Console* console;
  zemlo99::Surface* work;  // kScreenWidth x kScreenHeight, holding the background
  zemlo99::Surface* box;   // kBoxWidth x kBoxHeight
  const zemlo99::Surface* background;
  zemlo99::Surface* info;       // at least kInfoWidth x kInfoPeriod
  std::span<CAnim> animations;  // kAnimationCount, each with at least one frame
  zemlo99::Timer* scroll_clock;
  zemlo99::Timer* animation_clock;
  int32_t current_animation;
};

// The next animation to show: rand() % kAnimationCount, from the C library's generator,
// never seeded, so the order is each C library's own. The pick hook, when set, hears every
// pick (a recording writes them down, the browser page shows them to its tests).
int32_t PickAnimation();
using AnimationPickHook = void (*)(int32_t animation, void* user);
void SetAnimationPickHook(AnimationPickHook hook, void* user);

class PresentationLoop {
 public:
  // One iteration. False, with nothing drawn, when a key press is waiting.
  bool Step(PresentationScene& scene);

 private:
  int32_t last_scroll_ = -1;  // -1: the first iteration always draws the text
};

void RunPresentationLoop(PresentationScene& scene);
