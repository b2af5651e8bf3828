// presentation_pass.cpp - the steps of one presentation pass, in order.
#include "presentation_pass.h"

#include <memory>
#include <span>
#include <string>

#include "anim.h"
#include "debug_screen.h"
#include "dynamic_error.h"
#include "fade_table.h"
#include "file_system.h"
#include "info_scroller.h"
#include "presentation_loop.h"
#include "show_layout.h"
#include "surface.h"
#include "targa.h"
#include "timer.h"

using namespace zemlo99;

CurrentSongRecord CurrentSong;

namespace {

constexpr int kMasterVolume = 128;

// The driver's message for a show file it cannot use: "error loading bg.tga".
std::string LoadError(const char* name) { return std::string("error loading ") + name; }

// Copies a full-screen picture onto the console and shows it.
void Present(const Surface& picture, Console& console, const Area& screen) {
  picture.Copy(console, kScreenArea, screen);
  console.Update();
}

void LoadModule() {
  int32_t length = 0;
  OwnedBuffer data = FileLoad(kModuleFile, length);
  FMUSIC_MODULE* song = data ? FMUSIC_LoadSongMemory(data.get(), length) : nullptr;
  if (!song) {
    DebugPrint("Music load failed");
    throw DynamicError(LoadError(kModuleFile).c_str());
  }
  CurrentSong.song = song;
  CurrentSong.data = std::move(data);
}

// Loads 1.anm ... 9.anm, a.anm; the first failure is fatal with its file name.
// An animation without frames could not be played, so it counts as a failure.
void LoadAnimations(std::span<CAnim> animations) {
  for (int i = 0; i < kAnimationCount; ++i) {
    const char* name = kAnimationFiles[i];
    CAnim& anim = animations[static_cast<size_t>(i)];
    if (!anim.Load(name) || anim.GetFrameCount() < 1) throw DynamicError(name);
  }
}

std::unique_ptr<Surface> LoadInfoPicture() {
  std::unique_ptr<Surface> info = LoadTarga(kInfoFile);
  if (!info || info->Width() < kInfoWidth || info->Height() < kInfoPeriod) {
    throw DynamicError(LoadError(kInfoFile).c_str());
  }
  return info;
}

}  // namespace

void FreeCurrentSong() {
  if (!CurrentSong.song) return;
  DebugPrint("Stopping music");
  FMUSIC_StopAllSongs();
  DebugPrint("Freeing module");
  FMUSIC_FreeSong(CurrentSong.song);
  CurrentSong.song = nullptr;
  CurrentSong.data.reset();
}

void RunPresentationPass(Console& console, const Area& screen, const Format& format) {
  auto work = std::make_unique<Surface>(kScreenWidth, kScreenHeight, format);

  // Without a loading picture there is simply no loading screen.
  std::unique_ptr<Surface> loading = LoadTarga(kLoadingFile);
  if (loading) Present(*loading, console, screen);

  DebugPrint("Loading module Zedad Uzov Ovod.xm");
  LoadModule();
  FMUSIC_SetMasterVolume(CurrentSong.song, kMasterVolume);

  auto animations = std::make_unique<CAnim[]>(kAnimationCount);
  LoadAnimations({animations.get(), kAnimationCount});

  BuildFadeTable();

  std::unique_ptr<Surface> info = LoadInfoPicture();
  std::unique_ptr<Surface> background = LoadTarga(kBackgroundFile);
  if (!background) throw DynamicError(LoadError(kBackgroundFile).c_str());

  // Twice, as for a console that flips between two pages. Every page is the
  // same memory here, so the second update shows the same picture again; it is
  // kept because the show's update count and timing include it.
  Present(*background, console, screen);
  Present(*background, console, screen);

  auto box = std::make_unique<Surface>(kBoxWidth, kBoxHeight, format);
  background->Copy(*work, kScreenArea, screen);

  FMUSIC_PlaySong(CurrentSong.song);
  const int32_t first_animation = PickAnimation();

  Present(*background, console, screen);
  Present(*background, console, screen);

  auto scroll_clock = std::make_unique<Timer>();
  auto animation_clock = std::make_unique<Timer>();
  scroll_clock->Start();
  animation_clock->Start();

  PresentationScene scene{&console,           work.get(),
                          box.get(),          background.get(),
                          info.get(),         {animations.get(), kAnimationCount},
                          scroll_clock.get(), animation_clock.get(),
                          first_animation};
  RunPresentationLoop(scene);

  background.reset();
  info.reset();
  loading.reset();
  animations.reset();
  FreeCurrentSong();
  animation_clock.reset();
  scroll_clock.reset();
  box.reset();
  work.reset();
}
