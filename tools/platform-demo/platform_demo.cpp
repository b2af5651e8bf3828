// platform-demo - the real platform layer end to end: a configuration-like
// dialog, a console with a moving pattern, a module playing, the debug text
// screen, for a number of frames or until a key is pressed.
//
//   platform-demo                       # dialog first, then until a key press
//   platform-demo --no-dialog --frames 120 --debug-screen
//   platform-demo --module song.xm --fullscreen
//
// Escape, closing the window or Ctrl+C leave at once ("quit"). Exit code 0,
// 1 when the console or sound could not be set up.
#include <cstdio>
#include <string>
#include <vector>

#include "console.h"
#include "debug_screen.h"
#include "demo_options.h"
#include "dialog.h"
#include "error.h"
#include "mixing_rates.h"
#include "music.h"
#include "surface.h"
#include "text_screen.h"
#include "timer.h"
#include "tiny_module.h"
#include "whole_file.h"

using namespace zemlo99;

namespace {

// Runs the demo in stages: the command line fills g_choices, the dialog may change them, then the
// module is read, the debug screen and sound are opened, and Show draws frames until its count or
// a key ends it. Errors raised inside Show become a thrown Failure through the handler main
// installs, and main turns that into an exit code. Output and driver are handed to FSOUND straight
// from the dialog, so the dialog has to come before FSOUND_Init; the mixing rate waits in
// g_choices for that call.
constexpr int kWidth = 640, kHeight = 480;
constexpr int kPatternWidth = 320, kPatternHeight = 240;  // drawn small, shown scaled up
constexpr int kMinimumBits = 9;

// The options the dialog asks for.
struct Choices {
  bool fullscreen = false;
  bool debug_screen = false;
  int rate = kMixingRates[0].rate;
};
// Shared by main, the dialog and Show. With the dialog skipped, the rate stays the first entry of
// kMixingRates.
Choices g_choices;

enum : int {
  kIdRun = IDOK,
  kIdQuit = IDCANCEL,
  kIdFullscreen = 1004,
  kIdDebug = 1006,
  kIdOutput = 1000,
  kIdDevice = 1001,
  kIdRate = 1003,
  kIdSound = 1011
};

const DialogControl kControls[] = {
    {ControlKind::DefPushButton, kIdRun, "Run", 113, 107, 50, 14, kStyleTabStop},
    {ControlKind::PushButton, kIdQuit, "Quit", 7, 107, 50, 14, kStyleTabStop},
    {ControlKind::GroupBox, -1, "Video", 7, 7, 156, 36, 0},
    {ControlKind::AutoCheckBox, kIdFullscreen, "Fullscreen", 13, 19, 60, 10, kStyleTabStop},
    {ControlKind::AutoCheckBox, kIdDebug, "Debug screen", 85, 19, 70, 10, kStyleTabStop},
    {ControlKind::GroupBox, -1, "Sound", 7, 47, 156, 56, 0},
    {ControlKind::Label, -1, "Output", 13, 59, 40, 8, kStyleGroup},
    {ControlKind::DropDownList, kIdOutput, "", 55, 57, 100, 50, kStyleTabStop | kStyleVScroll},
    {ControlKind::Label, -1, "Device", 13, 73, 40, 8, kStyleGroup},
    {ControlKind::DropDownList, kIdDevice, "", 55, 71, 100, 50, kStyleTabStop | kStyleVScroll},
    {ControlKind::Label, -1, "Frequency", 13, 87, 40, 8, kStyleGroup},
    {ControlKind::DropDownList, kIdRate, "", 55, 85, 100, 50, kStyleTabStop | kStyleVScroll},
    {ControlKind::Auto3StateCheckBox, kIdSound, "Hardware 3D", 13, 30, 60, 10, kStyleDisabled},
};
const DialogTemplate kDemoDialog = {201, "Platform demo setup", 170,      128, "MS Sans Serif",
                                    8,   kDialogSysMenu,        kControls};
const DialogTemplate* const kDialogs[] = {&kDemoDialog};
const ProgramInstance kInstance = {kDialogs};

const char* const kOutputs[] = {"Direct Sound", "Windows Multimedia WaveOut", "No sound"};
// Runs parallel to kOutputs: the list index picks the type, so index 1 is WaveOut. Keep both in
// the same order, and the counts of 3 in DemoProc and ChoicesFromDialog in step.
const int kOutputTypes[] = {kSoundOutputDirectSound, kSoundOutputWaveOut, kSoundOutputNone};

LRESULT Send(HWND dlg, int id, UINT msg, WPARAM w = 0, const char* text = nullptr) {
  return SendDlgItemMessageA(dlg, id, msg, w, reinterpret_cast<LPARAM>(text));
}

void FillList(HWND dlg, int id, const char* const* names, int count) {
  Send(dlg, id, CB_RESETCONTENT);
  for (int i = 0; i < count; ++i) Send(dlg, id, CB_ADDSTRING, 0, names[i]);
  Send(dlg, id, CB_SETCURSEL, 0);
}

// Runs on Run alone, while the controls still exist. A list with nothing selected answers with a
// negative index, hence the range checks: output then falls back to no sound, while driver and
// rate keep what they had.
void ChoicesFromDialog(HWND dlg) {
  g_choices.fullscreen = Send(dlg, kIdFullscreen, BM_GETCHECK) == BST_CHECKED;
  g_choices.debug_screen = Send(dlg, kIdDebug, BM_GETCHECK) == BST_CHECKED;
  const LRESULT output = Send(dlg, kIdOutput, CB_GETCURSEL);
  FSOUND_SetOutput(output >= 0 && output < 3 ? kOutputTypes[output] : kSoundOutputNone);
  const LRESULT device = Send(dlg, kIdDevice, CB_GETCURSEL);
  if (device >= 0 && device < FSOUND_GetNumDrivers()) FSOUND_SetDriver(static_cast<int>(device));
  const LRESULT rate = Send(dlg, kIdRate, CB_GETCURSEL);
  if (rate >= 0 && rate < kMixingRateCount) g_choices.rate = kMixingRates[rate].rate;
}

// Fills the controls from g_choices at the start and ends the dialog with 1 for Run or 0 for Quit,
// the value main tests. Other commands, such as a check box click, change nothing here; the
// controls are read together at Run.
INT_PTR DemoProc(HWND dlg, UINT msg, WPARAM wparam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    Send(dlg, kIdFullscreen, BM_SETCHECK, g_choices.fullscreen ? BST_CHECKED : BST_UNCHECKED);
    Send(dlg, kIdDebug, BM_SETCHECK, g_choices.debug_screen ? BST_CHECKED : BST_UNCHECKED);
    // For show only: the control is disabled and ChoicesFromDialog never reads it.
    Send(dlg, kIdSound, BM_SETCHECK, BST_INDETERMINATE);
    FillList(dlg, kIdOutput, kOutputs, 3);
    Send(dlg, kIdDevice, CB_RESETCONTENT);
    for (int i = 0; i < FSOUND_GetNumDrivers(); ++i)
      Send(dlg, kIdDevice, CB_ADDSTRING, 0, FSOUND_GetDriverName(i));
    Send(dlg, kIdDevice, CB_SETCURSEL, 0);
    Send(dlg, kIdRate, CB_RESETCONTENT);
    for (const MixingRate& r : kMixingRates) Send(dlg, kIdRate, CB_ADDSTRING, 0, r.label);
    Send(dlg, kIdRate, CB_SETCURSEL, 0);
    return 0;
  }
  if (msg != WM_COMMAND) return 0;
  if (LowWord(wparam) == kIdRun) {
    ChoicesFromDialog(dlg);
    EndDialog(dlg, 1);
  } else if (LowWord(wparam) == kIdQuit) {
    EndDialog(dlg, 0);
  }
  return 1;
}

// Carries an error's text out of Show to main's catch, where "quit" is told from real errors by
// that text.
struct Failure {
  std::string message;
};

// An XOR pattern that moves with the clock.
void DrawPattern(Surface& s, double t) {
  uint32_t* px = s.Lock();
  // The pattern moves 60 steps a second whatever the frame rate. At t = 0.5 the shift is 30, so
  // the pixel x = 10, y = 4 gets r = 40 ^ 4 = 44, g = 10 ^ 34 = 40 and b = 14 - 60 = -46, which
  // the mask wraps to 210: 0x2C28D2.
  const int shift = static_cast<int>(t * 60.0);
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      const uint32_t r = static_cast<uint32_t>((x + shift) ^ y) & 0xFF;
      const uint32_t g = static_cast<uint32_t>(x ^ (y + shift)) & 0xFF;
      const uint32_t b = static_cast<uint32_t>(x + y - shift * 2) & 0xFF;
      // Rows are taken to lie exactly Width() pixels apart, with no padding between them.
      px[y * s.Width() + x] = r << 16 | g << 8 | b;
    }
  }
  s.Unlock();
}

std::vector<uint8_t> ReadModule(const std::string& path) {
  if (path.empty()) return MakeTinyModule();
  std::vector<uint8_t> bytes;
  ReadWholeFile(path, &bytes);
  return bytes;
}

// The console part: everything that may raise goes through the handler; a song
// left behind by an error ends with FSOUND_Close.
int Show(int frames, const std::vector<uint8_t>& module) {
  Console console;
  console.Option("DirectX");
  console.Option(g_choices.fullscreen ? "fullscreen output" : "windowed output");
  console.Open("Platform demo", kWidth, kHeight, Format32(), 2);
  char line[96];
  std::snprintf(line, sizeof line, "Console open: %dx%d in %d bits", console.Width(),
                console.Height(), console.GetFormat().Bits());
  DebugPrint(line);
  // Checked before the song is loaded, so leaving here has no music to clean up.
  if (console.GetFormat().Bits() < kMinimumBits)
    RaiseError("the desktop needs more than 8 bits per pixel");
  if (!g_choices.fullscreen)
    SetWindowPos(console.Window(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

  // A null song is no error: the pattern runs silently, and both the start and the clean-up below
  // are skipped.
  FMUSIC_MODULE* song = FMUSIC_LoadSongMemory(module.data(), static_cast<int32_t>(module.size()));
  DebugPrint(song ? "Module loaded" : "Module refused; going on without music");
  if (song) {
    FMUSIC_SetMasterVolume(song, 128);
    FMUSIC_PlaySong(song);
  }

  Surface pattern(kPatternWidth, kPatternHeight, Format32());
  Timer clock;
  clock.Start();
  int shown = 0;
  // Frames 0 leaves the key as the loop's own end. With a count, the key still ends it early, and
  // is no longer asked for once the count is reached.
  while ((frames == 0 || shown < frames) && !console.Key()) {
    DrawPattern(pattern, clock.Time());
    // Twice the size both ways: each pattern pixel covers 2 x 2 console pixels, and only a quarter
    // of them are computed.
    pattern.Copy(console, Area{0, 0, kPatternWidth, kPatternHeight}, Area{0, 0, kWidth, kHeight});
    console.Update();
    // Reports on every fiftieth frame: a run of 120 frames prints at 50 and 100.
    if (++shown % 50 == 0) {
      std::snprintf(line, sizeof line, "%d frames in %.2f s", shown, clock.Time());
      DebugPrint(line);
    }
  }
  std::printf("%d frames in %.2f s\n", shown, clock.Time());
  if (song) {
    // Playing stops before the song's memory is released.
    FMUSIC_StopAllSongs();
    FMUSIC_FreeSong(song);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  DemoOptions options;
  if (const int exit_code = ReadDemoOptions(argc, argv, &options); exit_code >= 0) return exit_code;
  const int frames = options.frames;
  const bool no_dialog = options.no_dialog;
  const std::string& module_path = options.module_path;
  // Set before the dialog opens, so the command line's flags show up as ticked boxes there.
  g_choices.fullscreen = options.fullscreen;
  g_choices.debug_screen = options.debug_screen;

  SetErrorHandler([](const Error& e) { throw Failure{e.Message()}; });
  // Quit gives 0 and leaves with exit code 0, before sound or the debug screen is opened.
  if (!no_dialog && DialogBoxParamA(&kInstance, kDemoDialog.id, nullptr, DemoProc, 0) == 0)
    return 0;

  const std::vector<uint8_t> module = ReadModule(module_path);
  DebugInit(g_choices.debug_screen, false);
  if (g_choices.debug_screen) {
    TextScreenOpen(DebugCells());
    DebugSetListener(TextScreenRefresh);
  }
  if (!FSOUND_Init(g_choices.rate, 32)) {
    MessageBoxA(nullptr, "Error initializing sound", "Error", MB_OK | MB_ICONERROR);
    return 1;
  }
  FSOUND_SetMixAhead(400);

  int result = 0;
  try {
    result = Show(frames, module);
  } catch (const Failure& f) {
    DebugPrint(("Leaving: " + f.message).c_str());
    // Leaving by "quit" keeps result at 0 and shows no error report.
    if (f.message != "quit") {
      Error(f.message.c_str()).Report();
      result = 1;
    }
  }
  FSOUND_Close();
  // The listener goes first, so no later debug line refreshes a closed text screen.
  DebugSetListener(nullptr);
  TextScreenClose();
  return result;
}
