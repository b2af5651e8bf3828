// config_dialog.cpp - the configuration dialog and the About box: their
// templates as data and their dialog procedures.
#include "config_dialog.h"

#include <array>
#include <cstdint>

#include "mixing_rates.h"
#include "music.h"
#include "settings.h"

using namespace zemlo99;

namespace {

constexpr const char* kDialogFont = "MS Sans Serif";
constexpr int kDialogPointSize = 8;
// For labels and group boxes, which the dialog procedures never address.
constexpr int kNoId = -1;

constexpr uint32_t kList = kStyleVScroll | kStyleTabStop;

// Template 101, in template (and tab) order.
const DialogControl kConfigControls[] = {
    {ControlKind::DefPushButton, kIdRun, "Run", 141, 167, 50, 14, kStyleTabStop},
    {ControlKind::AutoCheckBox, kIdFullscreen, "Fullscreen", 13, 17, 48, 10, kStyleTabStop},
    {ControlKind::AutoCheckBox, kIdDoublePixels, "Double pixels", 13, 33, 58, 10, kStyleDisabled},
    {ControlKind::AutoCheckBox, kIdWidescreen, "Widescreen monitor (Jorv-mode)", 13, 50, 119, 10,
     kStyleDisabled},
    {ControlKind::AutoCheckBox, kIdDebug, "Debug", 133, 18, 37, 10, kStyleTabStop},
    {ControlKind::AutoCheckBox, kIdLoopDemo, "Loop demo", 133, 34, 51, 10, kStyleTabStop},
    {ControlKind::DropDownList, kIdOutputList, "", 63, 78, 122, 63, kList},
    {ControlKind::DropDownList, kIdDeviceList, "", 63, 100, 122, 72, kList},
    {ControlKind::DropDownList, kIdMixerList, "", 63, 121, 122, 67, kList},
    {ControlKind::DropDownList, kIdFrequencyList, "", 63, 142, 122, 52, kList},
    {ControlKind::PushButton, kIdQuit, "Quit", 7, 167, 50, 14, kStyleTabStop},
    {ControlKind::PushButton, kIdAbout, "About", 74, 167, 50, 14, kStyleTabStop},
    {ControlKind::GroupBox, kNoId, "Video options", 7, 7, 184, 57, 0},
    {ControlKind::GroupBox, kNoId, "Sound options", 7, 68, 184, 95, 0},
    {ControlKind::Label, kNoId, "Output driver", 13, 78, 42, 8, kStyleGroup},
    {ControlKind::Label, kNoId, "Sound device", 13, 100, 45, 8, kStyleGroup},
    {ControlKind::Label, kNoId, "Mixing driver", 13, 121, 40, 8, kStyleGroup},
    {ControlKind::Label, kNoId, "Frequency", 13, 142, 34, 8, kStyleGroup},
    {ControlKind::Auto3StateCheckBox, kIdHardware3D, "Hardware 3D", 133, 50, 58, 10,
     kStyleDisabled},
};

// The button carries IDOK because AboutDialogProc closes on that id.
const DialogControl kAboutControls[] = {
    {ControlKind::DefPushButton, IDOK, "This intro rocks!", 33, 21, 65, 14, kStyleTabStop},
    {ControlKind::CentredLabel, kNoId, "Zemlo 99 Invitation Intro", 7, 7, 122, 10, 0},
};

const DialogTemplate kConfigTemplate = {kConfigDialogId,
                                        "Configuration",
                                        198,
                                        194,
                                        kDialogFont,
                                        kDialogPointSize,
                                        kDialogSysMenu | kDialogMinimizeBox,
                                        kConfigControls};
const DialogTemplate kAboutTemplate = {
    kAboutDialogId,   "About",        136,           42, kDialogFont,
    kDialogPointSize, kDialogSysMenu, kAboutControls};

const DialogTemplate* const kTemplates[] = {&kConfigTemplate, &kAboutTemplate};
// Has static storage, so the pointer ProgramDialogs hands out stays valid for the whole run.
const ProgramInstance kProgram = {kTemplates};

// Null until SetDialogInstance is called. Both dialogs are opened with it, so it has to be set
// before RunConfigDialog.
HINSTANCE g_instance = nullptr;

// List texts; an entry's index is what "Run" acts on.
constexpr std::array kOutputs = {"Direct Sound", "Windows Multimedia WaveOut", "No sound"};
// The order matters: AcceptConfigDialog passes the chosen index straight to FSOUND_SetMixer as the
// mixer number.
constexpr std::array kMixers = {"Autodetect", "Standard Blend Mode Mixer",
                                "Pentium Optimized MMX Mixer", "PPro/P2 Optimized MMX Mixer"};

LRESULT Send(HWND dialog, int id, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
  return SendDlgItemMessageA(dialog, id, message, wparam, lparam);
}

// The lists carry no sorting style, so CB_ADDSTRING appends and an entry's index matches its place
// in the source table.
void AddItem(HWND dialog, int id, const char* text) {
  Send(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

template <size_t N>
void FillList(HWND dialog, int id, const std::array<const char*, N>& items) {
  // Emptied first, so that filling a list again does not double its entries.
  Send(dialog, id, CB_RESETCONTENT);
  for (const char* item : items) AddItem(dialog, id, item);
  Send(dialog, id, CB_SETCURSEL, 0);
}

void SetCheck(HWND dialog, int id, bool checked) {
  Send(dialog, id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
}

// Only a plain checked or unchecked state changes the field.
void ReadCheck(HWND dialog, int id, bool& field) {
  // Any other answer, such as the indeterminate state, leaves the field as it was.
  const LRESULT state = Send(dialog, id, BM_GETCHECK);
  if (state == BST_CHECKED) field = true;
  if (state == BST_UNCHECKED) field = false;
}

void InitConfigDialog(HWND dialog) {
  SetCheck(dialog, kIdFullscreen, Settings.fullscreen);
  SetCheck(dialog, kIdDoublePixels, Settings.doublePixels);
  SetCheck(dialog, kIdDebug, Settings.debug);
  SetCheck(dialog, kIdWidescreen, Settings.widescreen);

  FillList(dialog, kIdOutputList, kOutputs);

  // The devices of the default output: no output type has been chosen yet.
  Send(dialog, kIdDeviceList, CB_RESETCONTENT);
  for (int i = 0; i < FSOUND_GetNumDrivers(); ++i)
    AddItem(dialog, kIdDeviceList, FSOUND_GetDriverName(i));
  Send(dialog, kIdDeviceList, CB_SETCURSEL, 0);

  FillList(dialog, kIdMixerList, kMixers);
  Send(dialog, kIdFrequencyList, CB_RESETCONTENT);
  // Added in table order, so that AcceptConfigDialog can use the selected index to look up the
  // rate in kMixingRates.
  for (const MixingRate& rate : kMixingRates) AddItem(dialog, kIdFrequencyList, rate.label);
  Send(dialog, kIdFrequencyList, CB_SETCURSEL, 0);
}

// Translates a position in kOutputs. Anything but 0 and 1 means no sound, including the -1 that
// CB_GETCURSEL returns when nothing is selected.
int OutputType(LRESULT index) {
  if (index == 0) return kSoundOutputDirectSound;
  if (index == 1) return kSoundOutputWaveOut;
  return kSoundOutputNone;
}

// Carries out "Run": list selections and check boxes are read while the dialog still exists, then
// applied to the sound library and to Settings. A selection of -1 falls through the range checks
// below, so it never becomes an index.
void AcceptConfigDialog(HWND dialog) {
  const LRESULT output = Send(dialog, kIdOutputList, CB_GETCURSEL);
  const LRESULT device = Send(dialog, kIdDeviceList, CB_GETCURSEL);
  const LRESULT mixer = Send(dialog, kIdMixerList, CB_GETCURSEL);
  const LRESULT frequency = Send(dialog, kIdFrequencyList, CB_GETCURSEL);

  ReadCheck(dialog, kIdFullscreen, Settings.fullscreen);
  ReadCheck(dialog, kIdDoublePixels, Settings.doublePixels);
  ReadCheck(dialog, kIdDebug, Settings.debug);
  ReadCheck(dialog, kIdLoopDemo, Settings.loopDemo);
  ReadCheck(dialog, kIdWidescreen, Settings.widescreen);

  // Comes before the device check, because the number of devices depends on the output. If device
  // 2 was picked and the new output has only devices 0 and 1, FSOUND_SetDriver is skipped.
  FSOUND_SetOutput(OutputType(output));
  // The device count of the output just chosen.
  if (device >= 0 && device < FSOUND_GetNumDrivers()) FSOUND_SetDriver(static_cast<int>(device));
  // Indexes 1 to 3 pass through unchanged; 0 and a missing selection both become 0, the
  // "Autodetect" entry.
  FSOUND_SetMixer(mixer >= 1 && mixer <= 3 ? static_cast<int>(mixer) : 0);
  // Without a valid selection the previous mixing rate is kept.
  if (frequency >= 0 && frequency < kMixingRateCount) {
    Settings.mixingRate = kMixingRates[frequency].rate;
  }
  // The 1 becomes the result of RunConfigDialog and tells its caller to go on; Quit ends with 0.
  EndDialog(dialog, 1);
}

}  // namespace

// An HINSTANCE here is a pointer to a ProgramInstance, the table of this program's dialog
// templates. A dialog missing from kTemplates is not part of it.
HINSTANCE ProgramDialogs() { return &kProgram; }

void SetDialogInstance(HINSTANCE instance) { g_instance = instance; }

// Modal: returns only after ConfigDialogProc ends the dialog, with 1 for Run and 0 for Quit.
// Settings and the sound setup change only on Run.
INT_PTR RunConfigDialog() {
  return DialogBoxParamA(g_instance, kConfigDialogId, nullptr, ConfigDialogProc, 0);
}

// Returns 1 for a command it handled and 0 to leave the message to the default handling.
INT_PTR ConfigDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_INITDIALOG) {
    InitConfigDialog(dialog);
    return 0;  // leave the keyboard focus where the system put it
  }
  if (message != WM_COMMAND) return 0;
  // The low word of wparam holds the control's id; the notification code in the high word is not
  // looked at.
  switch (LowWord(wparam)) {
    case kIdRun:
      AcceptConfigDialog(dialog);
      return 1;
    case kIdQuit:  // also Escape and the close box
      EndDialog(dialog, 0);
      return 1;
    case kIdAbout:
      // Opened with the configuration dialog as its owner. The call returns when the box closes,
      // its result is ignored, and the configuration dialog stays open with its selections intact.
      DialogBoxParamA(g_instance, kAboutDialogId, dialog, AboutDialogProc, 0);
      return 1;
    default:
      return 0;
  }
}

INT_PTR AboutDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message != WM_COMMAND) return 0;
  // The button (or Enter); Escape and the close box close it the same way.
  const int id = LowWord(wparam);
  // Commands from any other id are left unhandled and keep the box open.
  if (id != IDOK && id != IDCANCEL) return 0;
  EndDialog(dialog, 0);
  return 1;
}
