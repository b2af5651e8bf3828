// headless.h - controls of the headless backend, for tests, tools and capture.
//
//   zemlo99::HeadlessReset();                       // fresh state for a test
//   zemlo99::HeadlessSetFrameRate(50);              // virtual time = console updates / 50 seconds
//   zemlo99::HeadlessSetKeyHook([](double now) { return now >= 10.0 ? 1 : 0; });
//   zemlo99::HeadlessSetUpdateHook([](const uint32_t* px, int32_t w, int32_t h) { ... });
//   zemlo99::HeadlessDialogSetScript(
//       [](zemlo99::HWND dlg, int id) { zemlo99::HeadlessDialogClick(dlg, zemlo99::IDOK); });
//   ... run the program's code against Console, Timer, FSOUND_*, DialogBoxParamA ...
//   const auto& audio = zemlo99::HeadlessAudio();   // 16-bit stereo at the mixing rate
//
// Nothing here opens a window or a sound device. Virtual time only moves when
// the console is updated, so runs are exactly repeatable.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialog.h"

namespace zemlo99 {

// Back to the start state: no hooks or scripts, frame rate 50, 32-bit display,
// update count 0, empty records, the default device list, sound init succeeding.
void HeadlessReset();

// --- console -----------------------------------------------------------------
void HeadlessSetFrameRate(double fps);
uint64_t HeadlessUpdateCount();
// The depth the console reports after Open (32 unless set; 8 exercises the depth check).
void HeadlessSetDisplayBits(int32_t bits);
// Whether a console is open now.
bool HeadlessConsoleOpen();
// What the last Update presented (width * height pixels), empty before the first.
const std::vector<uint32_t>& HeadlessLastPicture();
// Called on every Update with the presented pixels, after the clock has moved on.
void HeadlessSetUpdateHook(
    std::function<void(const uint32_t* pixels, int32_t width, int32_t height)> hook);
// Called on every Key check with the virtual time in seconds; its result is the
// check's result. The hook may call RaiseQuit() to leave as Escape would.
// Without a hook no key ever arrives.
void HeadlessSetKeyHook(std::function<int32_t(double now)> hook);

// --- errors ------------------------------------------------------------------
// Every message Error::Report showed, in order (also written to standard error).
const std::vector<std::string>& HeadlessReportedErrors();

// --- music -------------------------------------------------------------------
// Every FSOUND_/FMUSIC_ call, formatted like "FSOUND_Init(44100, 32)" or
// "FMUSIC_FreeSong(song)", in order.
const std::vector<std::string>& HeadlessMusicCalls();
// The device names FSOUND_GetNumDrivers/GetDriverName report for a sounding output
// (default: one, "Default device"); "No sound" lists its own one device, as everywhere.
void HeadlessSetMusicDevices(std::vector<std::string> names);
// Makes the next FSOUND_Init fail (as when no device opens at the rate).
void HeadlessFailSoundInit(bool fail);
// Audio rendered in step with the virtual clock: for console update n (from 0),
// floor((n + 1) * rate / fps) - floor(n * rate / fps) stereo frames, the playing
// song's output or silence. Interleaved left, right; rate is FSOUND_Init's.
const std::vector<int16_t>& HeadlessAudio();
int32_t HeadlessAudioRate();

// --- dialogs -----------------------------------------------------------------
// Called once per dialog shown, after its WM_INITDIALOG, with the dialog and its
// template id. It drives the dialog through SendDlgItemMessageA and the calls
// below. A dialog the script does not end returns -1 from DialogBoxParamA.
void HeadlessDialogSetScript(std::function<void(HWND dialog, int template_id)> script);
// Clicks a control as a user would: a check box toggles (two-state) or cycles
// (three-state) first, then the dialog procedure receives WM_COMMAND with its id.
// Disabled controls ignore the click. False when there is no such control.
bool HeadlessDialogClick(HWND dialog, int control_id);
// Chooses entry `index` of a drop-down list as a user would: the selection
// changes, then the procedure receives WM_COMMAND with the list's id and
// CBN_SELCHANGE. False, and nothing happens, for a disabled list, an index
// outside the list, a control that is no list or a dialog that has ended.
bool HeadlessDialogSelect(HWND dialog, int control_id, intptr_t index);
// Escape, or the close box: WM_COMMAND with IDCANCEL.
void HeadlessDialogCancel(HWND dialog);
bool HeadlessDialogIsEnabled(HWND dialog, int control_id);
// The texts of a drop-down list's entries.
std::vector<std::string> HeadlessDialogListItems(HWND dialog, int control_id);
// Message boxes shown (text and caption), in order.
struct HeadlessMessageBox {
  std::string text;
  std::string caption;
  UINT type;
};
const std::vector<HeadlessMessageBox>& HeadlessMessageBoxes();
// SetWindowPos calls seen, as "SetWindowPos(console, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE |
// SWP_NOSIZE)".
const std::vector<std::string>& HeadlessWindowCalls();

}  // namespace zemlo99
