// win_main.cpp - start-up, the passes, close-down and the one error handler.
#include "win_main.h"

#include <cstdio>
#include <memory>
#include <string>

#include "config_dialog.h"
#include "console.h"
#include "debug_screen.h"
#include "dynamic_error.h"
#include "error.h"
#include "file_system.h"
#include "format.h"
#include "log.h"
#include "music.h"
#include "presentation_pass.h"
#include "settings.h"
#include "show_layout.h"
#include "show_place.h"
#include "text_screen.h"

using namespace zemlo99;

namespace {

constexpr const char* kArchiveName = "zemlo99.ks";
constexpr const char* kFallbackDir = "data/";
constexpr int kSoundChannels = 32;
constexpr int kMixAhead = 400;
constexpr const char* kTitle = "Zemlo 99";
constexpr int32_t kPages = 2;
constexpr int32_t kLowestBits = 9;

// Library failures, and the user asking to leave, reach the handler as ours.
void ThrowDynamicError(const Error& error) { throw DynamicError(error); }

void StartupMessage(const char* text) { MessageBoxA(nullptr, text, "Error", MB_OK | MB_ICONERROR); }

template <typename... Args>
void Log(const char* format, Args... args) {
  char line[256];
  std::snprintf(line, sizeof line, format, args...);
  DebugPrint(line);
}

// While it lives, what the libraries log goes to the debug screen too, a line
// each, as well as where it went before: the sound start-up's note of a driver
// that could not open shows there.
class LogToDebugScreen {
 public:
  LogToDebugScreen() {
    GetLogHook(&previous_, &previous_user_);
    SetLogHook(Hook, this);
  }
  ~LogToDebugScreen() { SetLogHook(previous_, previous_user_); }
  LogToDebugScreen(const LogToDebugScreen&) = delete;
  LogToDebugScreen& operator=(const LogToDebugScreen&) = delete;

 private:
  static void Hook(LogLevel level, const char* text, size_t length, void* user) {
    auto* self = static_cast<LogToDebugScreen*>(user);
    self->previous_(level, text, length, self->previous_user_);
    if (self->printing_) return;  // DebugPrint's own echo
    self->printing_ = true;
    std::string line;
    for (size_t i = 0; i <= length; ++i) {
      if (i < length && text[i] != '\n') {
        line += text[i];
      } else if (!line.empty()) {
        DebugPrint(line.c_str());
        line.clear();
      }
    }
    self->printing_ = false;
  }

  LogHook previous_ = nullptr;
  void* previous_user_ = nullptr;
  bool printing_ = false;
};

// The debug screen's window, open from start-up to the end of the run.
struct DebugViewer {
  explicit DebugViewer(bool enable) : open(enable && TextScreenOpen(DebugCells())) {
    if (open) DebugSetListener(TextScreenRefresh);
  }
  ~DebugViewer() {
    if (!open) return;
    DebugSetListener(nullptr);
    TextScreenClose();
  }
  bool open;
};

// Everything made here is owned by a smart pointer or a scoped object, so an
// error leaving this function destroys it newest first: the display is closed
// before the handler reports.
void RunConsole() {
  auto console = std::make_unique<Console>();
  auto format = std::make_unique<Format>(Format32());
  console->Option("DirectX");
  console->Option(Settings.fullscreen ? "fullscreen output" : "windowed output");
  auto screen = std::make_unique<Area>(kScreenArea);

  if (Settings.fullscreen) {
    Log("Opening fullscreen console in %ix%i 32 bit", kScreenWidth, kScreenHeight);
  } else {
    Log("Opening window console in %ix%i", kScreenWidth, kScreenHeight);
  }
  console->Open(kTitle, kScreenWidth, kScreenHeight, *format, kPages);

  const int32_t bits = console->GetFormat().Bits();
  Log("Console open. Got a %ix%i console in %i bits", console->Width(), console->Height(), bits);
  if (bits < kLowestBits) throw DynamicError("please set your desktop bitdepth to 15 or higher");

  if (!Settings.fullscreen) {
    SetWindowPos(console->Window(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }

  do {
    RunPresentationPass(*console, *screen, *format);
  } while (Settings.loopDemo);

  screen.reset();
  format.reset();
  console.reset();
}

void HandleError(const DynamicError& error) {
  Log("An exception occured : %s", error.Message());
  FreeCurrentSong();
  if (!error.IsQuit()) error.Report();
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, char*, int) {
  SetDialogInstance(instance);
  if (RunConfigDialog() <= 0) return 0;  // "Quit", or no dialog could be shown

  DebugInit(Settings.debug, false);
  DebugViewer viewer(Settings.debug);

  if (!OpenShow(ChooseShow(kArchiveName, kFallbackDir, InstalledShowDir()))) {
    StartupMessage("Error initializing Kistel file system");
    return 0;
  }
  bool sound = false;
  {
    LogToDebugScreen log;
    sound = FSOUND_Init(Settings.mixingRate, kSoundChannels);
  }
  if (!sound) {
    StartupMessage("Error initializing sound");
    return 0;
  }
  FSOUND_SetMixAhead(kMixAhead);

  SetErrorHandler(ThrowDynamicError);
  try {
    RunConsole();
  } catch (const DynamicError& error) {
    HandleError(error);
  }
  SetErrorHandler(nullptr);

  FSOUND_Close();
  DebugPrint("End of demo, I hope you enjoyed it :)");
  return 0;
}
