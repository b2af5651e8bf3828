// Tests of the configuration dialog on the headless dialog backend: what
// "Run" stores and tells the music layer, and that leaving stores nothing.
#include "config_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "headless.h"
#include "settings.h"

using namespace zemlo99;

namespace {

using Strings = std::vector<std::string>;
using Script = std::function<void(HWND)>;

// Drives the configuration dialog with scripted clicks and list choices, then compares the global
// Settings, the dialog's result and the log of music calls with the expected ones. Show installs a
// script and runs the dialog, so expectations inside a script see the open dialog, and those after
// Show see what it left behind. SetUp has to come before each run, since Settings and the headless
// backend are global state that an earlier run changes.
class ConfigDialog : public ::testing::Test {
 protected:
  // The tests with case tables also call this directly, because gtest runs it once per test and
  // not once per loop round.
  void SetUp() override {
    HeadlessReset();
    Settings = RunSettings{};
    SetDialogInstance(ProgramDialogs());
  }
  // Shows the dialog with `script` acting on it; returns the dialog's result.
  INT_PTR Show(Script script) {
    // The backend calls the script with the id of the dialog being shown. The filter keeps a
    // script written for the configuration dialog from acting on another one, such as the about
    // box.
    HeadlessDialogSetScript([script](HWND dialog, int id) {
      if (id == kConfigDialogId) script(dialog);
    });
    return RunConfigDialog();
  }
  // The music calls made after the device list was filled.
  Strings CallsAfterInit(size_t device_count) {
    const Strings& calls = HeadlessMusicCalls();
    // Filling the list asks for the driver count before each name and once more to find the end.
    // One device gives count, name, count, which is 2 * 1 + 1 = 3 calls; no devices give a single
    // count.
    const size_t init = 2 * device_count + 1;
    // A log shorter than the fill gives an empty list instead of an iterator past the end.
    return init <= calls.size() ? Strings(calls.begin() + static_cast<long>(init), calls.end())
                                : Strings{};
  }
};

void Select(HWND dialog, int list, int index) {
  SendDlgItemMessageA(dialog, list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

TEST_F(ConfigDialog, RunWithNothingChangedGivesTheDefaults) {
  // The dialog's result is 1 for Run and 0 for leaving.
  EXPECT_EQ(Show([](HWND d) { HeadlessDialogClick(d, kIdRun); }), 1);
  EXPECT_TRUE(Settings.fullscreen);
  EXPECT_FALSE(Settings.debug);
  EXPECT_FALSE(Settings.loopDemo);
  EXPECT_FALSE(Settings.doublePixels);
  EXPECT_FALSE(Settings.widescreen);
  EXPECT_EQ(Settings.mixingRate, 44100);
  // The device list is filled before any output type is chosen.
  EXPECT_EQ(HeadlessMusicCalls(),
            (Strings{"FSOUND_GetNumDrivers()", "FSOUND_GetDriverName(0)", "FSOUND_GetNumDrivers()",
                     "FSOUND_SetOutput(2)", "FSOUND_GetNumDrivers()", "FSOUND_SetDriver(0)",
                     "FSOUND_SetMixer(0)"}));
}

TEST_F(ConfigDialog, InitFillsTheListsAndSelectsTheFirstEntries) {
  HeadlessSetMusicDevices({"first", "second"});
  Show([](HWND d) {
    EXPECT_EQ(HeadlessDialogListItems(d, kIdOutputList),
              (Strings{"Direct Sound", "Windows Multimedia WaveOut", "No sound"}));
    EXPECT_EQ(HeadlessDialogListItems(d, kIdDeviceList), (Strings{"first", "second"}));
    EXPECT_EQ(HeadlessDialogListItems(d, kIdMixerList),
              (Strings{"Autodetect", "Standard Blend Mode Mixer", "Pentium Optimized MMX Mixer",
                       "PPro/P2 Optimized MMX Mixer"}));
    EXPECT_EQ(HeadlessDialogListItems(d, kIdFrequencyList),
              (Strings{"44100 Hz", "22050 Hz", "11025 Hz", "8000 Hz"}));
    for (int list : {kIdOutputList, kIdDeviceList, kIdMixerList, kIdFrequencyList}) {
      EXPECT_EQ(SendDlgItemMessageA(d, list, CB_GETCURSEL, 0, 0), 0) << list;
    }
    // Fullscreen is the one box that starts checked, so one click on it turns it off.
    EXPECT_EQ(SendDlgItemMessageA(d, kIdFullscreen, BM_GETCHECK, 0, 0), BST_CHECKED);
    for (int box : {kIdDoublePixels, kIdWidescreen, kIdHardware3D}) {
      EXPECT_FALSE(HeadlessDialogIsEnabled(d, box)) << box;
    }
    // Ends the dialog without Run; this test looks at nothing after it.
    HeadlessDialogCancel(d);
  });
}

TEST_F(ConfigDialog, LeavingStoresNothingAndSetsNoSound) {
  struct Case {
    const char* name;
    Script leave;
  };
  const Case cases[] = {
      {"Quit", [](HWND d) { HeadlessDialogClick(d, kIdQuit); }},
      {"Escape or close box", [](HWND d) { HeadlessDialogCancel(d); }},
  };
  for (const Case& c : cases) {
    SetUp();
    // 123 is not a rate in the frequency list, and loopDemo is set against its default of false.
    // Storing either the dialog's choices or the defaults would therefore show up.
    Settings.mixingRate = 123;
    Settings.loopDemo = true;
    // Capturing the case by reference is fine here, because Show runs the script and returns
    // within the same loop round.
    const INT_PTR result = Show([&c](HWND d) {
      HeadlessDialogClick(d, kIdDebug);
      HeadlessDialogClick(d, kIdFullscreen);
      Select(d, kIdFrequencyList, 3);
      c.leave(d);
    });
    EXPECT_EQ(result, 0) << c.name;
    EXPECT_TRUE(Settings.fullscreen) << c.name;
    EXPECT_FALSE(Settings.debug) << c.name;
    EXPECT_TRUE(Settings.loopDemo) << c.name;
    EXPECT_EQ(Settings.mixingRate, 123) << c.name;
    // The reset backend has one device, so three calls are skipped; a driver, mixer or output call
    // after them would fail this.
    EXPECT_EQ(CallsAfterInit(1), Strings{}) << c.name;
  }
}

TEST_F(ConfigDialog, RunHandsTheChoicesOn) {
  struct Case {
    const char* name;
    std::vector<std::string> devices;
    Script choose;
    Strings calls;  // after the device list was filled
    int rate;
  };
  const Case cases[] = {
      {"no sound, 8000 Hz",
       {"only"},
       [](HWND d) {
         // The output list runs opposite to the output number: entry 0 gives FSOUND_SetOutput(2),
         // entry 1 gives 1, and entry 2, "No sound", gives 0.
         Select(d, kIdOutputList, 2);
         Select(d, kIdFrequencyList, 3);
       },
       {"FSOUND_SetOutput(0)", "FSOUND_GetNumDrivers()", "FSOUND_SetDriver(0)",
        "FSOUND_SetMixer(0)"},
       8000},
      {"WaveOut, second device, MMX mixer",
       {"a", "b"},
       [](HWND d) {
         // Device and mixer entries are handed on unchanged, so device entry 1 becomes
         // FSOUND_SetDriver(1) and mixer entry 3 becomes FSOUND_SetMixer(3).
         Select(d, kIdOutputList, 1);
         Select(d, kIdDeviceList, 1);
         Select(d, kIdMixerList, 3);
         Select(d, kIdFrequencyList, 1);
       },
       {"FSOUND_SetOutput(1)", "FSOUND_GetNumDrivers()", "FSOUND_SetDriver(1)",
        "FSOUND_SetMixer(3)"},
       22050},
      {"device not below the chosen output's count",
       {"a", "b"},
       [](HWND d) {
         Select(d, kIdDeviceList, 1);
         Select(d, kIdFrequencyList, 2);
         // Shrinks the device count while entry 1 is still selected. Run asks for the count again
         // after setting the output, gets 1, and as 1 is not below 1 it leaves out
         // FSOUND_SetDriver but still sets the mixer.
         HeadlessSetMusicDevices({"a"});
       },
       {"FSOUND_SetOutput(2)", "FSOUND_GetNumDrivers()", "FSOUND_SetMixer(0)"},
       11025},
      {"no devices at all",
       {},
       [](HWND d) { EXPECT_EQ(SendDlgItemMessageA(d, kIdDeviceList, CB_GETCURSEL, 0, 0), CB_ERR); },
       {"FSOUND_SetOutput(2)", "FSOUND_SetMixer(0)"},
       44100},
  };
  for (const Case& c : cases) {
    SetUp();
    HeadlessSetMusicDevices(c.devices);
    const INT_PTR result = Show([&c](HWND d) {
      c.choose(d);
      HeadlessDialogClick(d, kIdRun);
    });
    EXPECT_EQ(result, 1) << c.name;
    // The skip depends on the case's device count: 5 calls for two devices, 1 for none. With none,
    // the selection is CB_ERR and Run neither asks for the count nor sets a driver.
    EXPECT_EQ(CallsAfterInit(c.devices.size()), c.calls) << c.name;
    EXPECT_EQ(Settings.mixingRate, c.rate) << c.name;
  }
}

TEST_F(ConfigDialog, RunStoresTheCheckBoxesAndIgnoresDisabledOnes) {
  Show([](HWND d) {
    for (int box :
         {kIdFullscreen, kIdDebug, kIdLoopDemo, kIdDoublePixels, kIdWidescreen, kIdHardware3D}) {
      // One click flips a box that is enabled. Double pixels and widescreen are disabled, so the
      // click has no effect and they stay false.
      HeadlessDialogClick(d, box);
    }
    HeadlessDialogClick(d, kIdRun);
  });
  EXPECT_FALSE(Settings.fullscreen);
  EXPECT_TRUE(Settings.debug);
  EXPECT_TRUE(Settings.loopDemo);
  EXPECT_FALSE(Settings.doublePixels);
  EXPECT_FALSE(Settings.widescreen);
}

TEST_F(ConfigDialog, AboutBoxLeavesTheChoicesAsTheyWere) {
  int about_shown = 0;
  // Installed directly and not through Show, whose filter would drop the calls for the about box.
  HeadlessDialogSetScript([&about_shown](HWND d, int id) {
    if (id == kAboutDialogId) {
      ++about_shown;
      // Its button ends it; so do Escape and the close box.
      if (about_shown == 2) {
        HeadlessDialogCancel(d);
      } else {
        HeadlessDialogClick(d, IDOK);
      }
      return;
    }
    HeadlessDialogClick(d, kIdDebug);
    Select(d, kIdFrequencyList, 2);
    // The about box opens from inside this script, so the script is entered again with the other
    // id before the click returns. The three rounds end by OK, cancel and OK.
    for (int i = 0; i < 3; ++i) HeadlessDialogClick(d, kIdAbout);
    HeadlessDialogClick(d, kIdRun);
  });
  EXPECT_EQ(RunConfigDialog(), 1);
  EXPECT_EQ(about_shown, 3);
  EXPECT_TRUE(Settings.debug);
  // Frequency entry 2, chosen before the about boxes opened, is 11025 Hz.
  EXPECT_EQ(Settings.mixingRate, 11025);
}

}  // namespace
