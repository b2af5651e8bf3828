// intro.cpp - the intro: load, ask, open, play until a key.
#include "intro.h"

#include <zemlo99/archive_error.h>
#include <zemlo99/console.h>
#include <zemlo99/debug_screen.h>
#include <zemlo99/error.h>
#include <zemlo99/file_system.h>
#include <zemlo99/format.h>
#include <zemlo99/log.h>
#include <zemlo99/media_error.h>
#include <zemlo99/music.h>
#include <zemlo99/surface.h>
#include <zemlo99/targa.h>
#include <zemlo99/text_screen.h>
#include <zemlo99/timer.h>

#include <filesystem>
#include <memory>
#include <string>

#include "plasma.h"
#include "plasma_layout.h"
#include "scroller.h"
#include "setup_dialog.h"

namespace {

constexpr char kScrollText[] =
    "PLASMA - A SMALL INTRO BUILT ON THE ZEMLO 99 KIT.   ITS PICTURE AND ITS TUNE COME "
    "FROM ITS OWN ARCHIVE, MADE WHEN IT WAS BUILT.   PRESS ANY KEY TO LEAVE.";
constexpr int kScrollSpeed = 120;    // pixels a second
constexpr int kPhasePerSecond = 40;  // plasma steps a second at speed 1
const char* const kSpeedNames[] = {"", "slow", "normal", "fast"};

// How the platform's error handler leaves the loop: a failure, or the visitor's Escape.
struct Stop {
  std::string reason;
  bool quit;
};
[[noreturn]] void ThrowStop(const zemlo99::Error& error) {
  throw Stop{error.Message(), error.IsQuit()};
}

// What the libraries print goes to the debug screen, a line at a time.
void ToDebugScreen(zemlo99::LogLevel, const char* text, size_t length, void*) {
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r')) --length;
  if (length > 0) DebugPrint(std::string(text, length).c_str());
}

void Say(const std::string& line) { DebugPrint(line.c_str()); }

// The module for as long as this lives; without a sound device the intro plays silent.
class Music {
 public:
  // False when the bytes are no module.
  bool Play(const uint8_t* bytes, int32_t length) {
    FSOUND_SetOutput(zemlo99::kSoundOutputDirectSound);
    FSOUND_SetDriver(0);
    open_ = FSOUND_Init(44100, 32);
    if (!open_) {
      DebugPrint("No sound device: playing without music.");
      return true;
    }
    song_ = FMUSIC_LoadSongMemory(bytes, length);
    if (!song_) return false;
    FMUSIC_PlaySong(song_);
    return true;
  }
  ~Music() {
    if (song_) {
      FMUSIC_StopAllSongs();
      FMUSIC_FreeSong(song_);
    }
    if (open_) FSOUND_Close();
  }

 private:
  bool open_ = false;
  FMUSIC_MODULE* song_ = nullptr;
};

// The debug screen's window, open for as long as this lives.
struct DebugWindow {
  DebugWindow() { zemlo99::TextScreenOpen(zemlo99::DebugCells()); }
  ~DebugWindow() { zemlo99::TextScreenClose(); }
};

IntroResult Failed(const std::string& what, const char* why) { return {1, what + ": " + why}; }

}  // namespace

IntroResult RunIntro(const char* archive_path) {
  zemlo99::SetLogHook(ToDebugScreen, nullptr);
  DebugInit(true, false);
  if (!zemlo99::FileSystemInitReadOnly(archive_path, "data/"))
    return Failed(archive_path, zemlo99::ArchiveErrorText(GlobalArchive.LastError()));
  // The file's own name: a whole path can run past the screen's 80 columns.
  Say(std::filesystem::path(archive_path).filename().string() + " opened.");

  zemlo99::MediaError why = zemlo99::MediaError::None;
  const std::unique_ptr<zemlo99::Surface> backdrop = LoadTarga(kBackdropName, &why);
  if (!backdrop) return Failed(kBackdropName, zemlo99::MediaErrorText(why));
  if (backdrop->Width() != kScreenWidth || backdrop->Height() != kScreenHeight)
    return Failed(kBackdropName, "not 640 x 480");
  int32_t tune_length = 0;
  const auto tune = FileLoad(kTuneName, tune_length);
  if (!tune) return Failed(kTuneName, "in neither the archive nor data/");
  Say(std::string(kTuneName) + ": " + std::to_string(tune_length) + " bytes.");

  Setup setup;
  if (!ChooseSetup(&setup)) return {};
  Say(std::string("Speed ") + kSpeedNames[setup.speed] + ".");

  zemlo99::SetErrorHandler(ThrowStop);
  try {
    zemlo99::Console console;
    console.Option(setup.fullscreen ? "fullscreen output" : "windowed output");
    console.Open("Plasma", kScreenWidth, kScreenHeight, zemlo99::Format32(), 2);
    DebugWindow debug_window;
    DebugPrint("Console open.");
    Music music;
    if (!music.Play(tune.get(), tune_length)) return Failed(kTuneName, "not a module");
    DebugPrint("Playing; any key ends.");

    zemlo99::Timer clock;
    clock.Start();
    while (!console.Key()) {
      const double seconds = clock.Time();
      DrawPlasma(console.Pixels(), backdrop->Lock(), int(seconds * kPhasePerSecond * setup.speed));
      DrawScroller(console.Pixels(), kScrollText, int(seconds * kScrollSpeed));
      console.Update();
      zemlo99::TextScreenRefresh();
    }
  } catch (const Stop& stop) {
    if (!stop.quit) return {1, stop.reason};
  }
  return {};
}
