// The dialog state machine behind DialogBoxParamA, driven by a script.
#include "dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console.h"
#include "headless.h"

using namespace zemlo99;

namespace {

// Runs dialog templates through the headless dialog layer, with a script standing in for the user.
// Show stores the script and opens dialog 101; ConfigProc first gets WM_INITDIALOG and fills the
// controls, then the script clicks, selects or cancels, and these actions come back to ConfigProc
// as WM_COMMAND. ConfigProc notes what it receives in the global g_seen, which the tests check
// once the dialog has returned. The ids here tie the control tables, the procedures and the
// scripts together.
constexpr int kRun = 1, kQuit = 2, kAbout = 3;
constexpr int kFull = 1004, kGrey = 1005, kTri = 1011, kList = 1000, kGreyList = 1001;

// The columns are kind, id, text, x, y, width, height and style. kGrey and kGreyList carry
// kStyleDisabled so that refused input can be tested against kFull and kList, which are enabled.
// The group box and the label share the id -1, so they cannot be addressed singly.
const DialogControl kControls[] = {
    {ControlKind::DefPushButton, kRun, "Run", 141, 167, 50, 14, kStyleTabStop},
    {ControlKind::AutoCheckBox, kFull, "Fullscreen", 13, 17, 48, 10, kStyleTabStop},
    {ControlKind::AutoCheckBox, kGrey, "Double pixels", 13, 33, 58, 10, kStyleDisabled},
    {ControlKind::DropDownList, kList, "", 63, 78, 122, 63, kStyleTabStop | kStyleVScroll},
    {ControlKind::PushButton, kQuit, "Quit", 7, 167, 50, 14, kStyleTabStop},
    {ControlKind::PushButton, kAbout, "About", 74, 167, 50, 14, kStyleTabStop},
    {ControlKind::GroupBox, -1, "Video options", 7, 7, 184, 57, 0},
    {ControlKind::Label, -1, "Output driver", 13, 78, 42, 8, kStyleGroup},
    {ControlKind::Auto3StateCheckBox, kTri, "Hardware 3D", 133, 50, 58, 10, 0},
    {ControlKind::DropDownList, kGreyList, "", 63, 100, 122, 63, kStyleDisabled},
};
const DialogControl kAboutControls[] = {
    {ControlKind::DefPushButton, IDOK, "This intro rocks!", 33, 21, 65, 14, 0},
    {ControlKind::CentredLabel, -1, "Zemlo 99 Invitation Intro", 7, 7, 122, 10, 0},
};
const DialogTemplate kConfig = {
    101,      "Configuration", 198, 194, "MS Sans Serif", 8, kDialogSysMenu | kDialogMinimizeBox,
    kControls};
const DialogTemplate kAboutBox = {102, "About",        136,           42, "MS Sans Serif",
                                  8,   kDialogSysMenu, kAboutControls};
const DialogTemplate* const kDialogs[] = {&kConfig, &kAboutBox};
// DialogBoxParamA looks a template up here by its number: 101 for the configuration dialog, 102
// for the About box. 999 is absent, which the failure test uses.
const ProgramInstance kInstance = {kDialogs};

// What the procedure saw, for the checks.
struct Seen {
  std::vector<int> commands;
  std::vector<int> notifications;  // the high 16 bits of each WM_COMMAND's wparam
  int inits = 0;
  LPARAM init_param = 0;
  // Unlike the other fields this one is an input: a test sets it before Show to make ConfigProc
  // end the dialog while it is still being initialised.
  bool end_in_init = false;
};
// Global because a dialog procedure is a plain function and has no fixture to write to. SetUp
// replaces it, so nothing carries over between tests.
Seen g_seen;

INT_PTR AboutProc(HWND dlg, UINT msg, WPARAM wparam, LPARAM) {
  if (msg == WM_COMMAND && LowWord(wparam) == IDOK) EndDialog(dlg, 0);
  return 0;
}

INT_PTR ConfigProc(HWND dlg, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_INITDIALOG) {
    ++g_seen.inits;
    g_seen.init_param = lparam;
    // Several tests build on this starting state: kFull checked, three entries in kList, and entry
    // 0 selected.
    SendDlgItemMessageA(dlg, kFull, BM_SETCHECK, BST_CHECKED, 0);
    SendDlgItemMessageA(dlg, kList, CB_RESETCONTENT, 0, 0);
    for (const char* s : {"Direct Sound", "Windows Multimedia WaveOut", "No sound"})
      SendDlgItemMessageA(dlg, kList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendDlgItemMessageA(dlg, kList, CB_SETCURSEL, 0, 0);
    if (g_seen.end_in_init) EndDialog(dlg, 7);
    return 0;
  }
  if (msg != WM_COMMAND) return 0;
  const int id = LowWord(wparam);
  // Noted before the command is acted on, so a command that ends the dialog or opens a nested one
  // is still recorded, and in the order of arrival.
  g_seen.commands.push_back(id);
  g_seen.notifications.push_back(static_cast<int>(wparam >> 16));
  if (id == kRun) EndDialog(dlg, 1);
  if (id == kQuit) EndDialog(dlg, 0);
  // The call returns when the nested dialog is over. The stored script runs for that dialog too,
  // with id 102.
  if (id == kAbout) DialogBoxParamA(&kInstance, 102, dlg, AboutProc, 0);
  return 1;
}

LRESULT Send(HWND dlg, int id, UINT msg, WPARAM w = 0, LPARAM l = 0) {
  return SendDlgItemMessageA(dlg, id, msg, w, l);
}

class HeadlessDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    g_seen = Seen{};
  }
  INT_PTR Show(std::function<void(HWND, int)> script) {
    // The script must be in place before the next call, because that call runs the whole dialog
    // and returns its result. The 42 passed there arrives as the lparam of WM_INITDIALOG.
    HeadlessDialogSetScript(std::move(script));
    return DialogBoxParamA(&kInstance, 101, nullptr, ConfigProc, 42);
  }
};

TEST_F(HeadlessDialog, InitThenScriptedRun) {
  const INT_PTR r = Show([](HWND dlg, int id) {
    EXPECT_EQ(id, 101);
    EXPECT_EQ(Send(dlg, kFull, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(HeadlessDialogListItems(dlg, kList),
              (std::vector<std::string>{"Direct Sound", "Windows Multimedia WaveOut", "No sound"}));
    EXPECT_EQ(Send(dlg, kList, CB_GETCURSEL), 0);
    EXPECT_TRUE(HeadlessDialogClick(dlg, kRun));
  });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(g_seen.inits, 1);
  EXPECT_EQ(g_seen.init_param, 42);
  EXPECT_EQ(g_seen.commands, std::vector<int>{kRun});
}

TEST_F(HeadlessDialog, CancelSendsIdCancel) {
  // In Win32 IDCANCEL is 2, the same number as kQuit, so ConfigProc's kQuit branch ends the dialog
  // with 0.
  EXPECT_EQ(Show([](HWND dlg, int) { HeadlessDialogCancel(dlg); }), 0);
  EXPECT_EQ(g_seen.commands, std::vector<int>{IDCANCEL});
}

TEST_F(HeadlessDialog, UnendedDialogReturnsMinusOne) {
  EXPECT_EQ(Show(nullptr), -1);
  // The click does send a command, but ConfigProc has no EndDialog for kFull, so the script runs
  // out with the dialog still open and the result is -1.
  EXPECT_EQ(Show([](HWND dlg, int) { HeadlessDialogClick(dlg, kFull); }), -1);
  EXPECT_EQ(DialogBoxParamA(&kInstance, 999, nullptr, ConfigProc, 0), -1);  // no such template
  EXPECT_EQ(DialogBoxParamA(nullptr, 101, nullptr, ConfigProc, 0), -1);
}

TEST_F(HeadlessDialog, EndDuringInitSkipsTheScript) {
  // Set here and not earlier, since SetUp has just cleared g_seen. The 7 given to EndDialog during
  // initialisation becomes the result of Show.
  g_seen.end_in_init = true;
  bool script_ran = false;
  EXPECT_EQ(Show([&](HWND, int) { script_ran = true; }), 7);
  EXPECT_FALSE(script_ran);
}

TEST_F(HeadlessDialog, CheckBoxesToggleAndCycle) {
  Show([](HWND dlg, int) {
    // Two-state: checked (from init) -> unchecked -> checked.
    const LRESULT two[] = {BST_UNCHECKED, BST_CHECKED};
    for (LRESULT want : two) {
      HeadlessDialogClick(dlg, kFull);
      EXPECT_EQ(Send(dlg, kFull, BM_GETCHECK), want);
    }
    // Three-state: unchecked -> checked -> indeterminate -> unchecked.
    const LRESULT three[] = {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED};
    for (LRESULT want : three) {
      HeadlessDialogClick(dlg, kTri);
      EXPECT_EQ(Send(dlg, kTri, BM_GETCHECK), want);
    }
    // Setting: a two-state box has no third state; bad states are ignored.
    Send(dlg, kFull, BM_SETCHECK, BST_INDETERMINATE);
    EXPECT_EQ(Send(dlg, kFull, BM_GETCHECK), BST_CHECKED);
    Send(dlg, kTri, BM_SETCHECK, BST_INDETERMINATE);
    Send(dlg, kTri, BM_SETCHECK, 9);
    EXPECT_EQ(Send(dlg, kTri, BM_GETCHECK), BST_INDETERMINATE);
    HeadlessDialogClick(dlg, kRun);
  });
  // Two clicks on kFull, three on kTri and one on kRun make six commands. The BM_SETCHECK messages
  // in between add none: a state set by the program is not reported back to it.
  EXPECT_EQ(g_seen.commands, (std::vector<int>{kFull, kFull, kTri, kTri, kTri, kRun}));
}

TEST_F(HeadlessDialog, DisabledControlsIgnoreClicksButKeepTheirState) {
  Show([](HWND dlg, int) {
    EXPECT_FALSE(HeadlessDialogIsEnabled(dlg, kGrey));
    EXPECT_TRUE(HeadlessDialogIsEnabled(dlg, kFull));
    EXPECT_FALSE(HeadlessDialogClick(dlg, kGrey));
    EXPECT_EQ(Send(dlg, kGrey, BM_GETCHECK), BST_UNCHECKED);
    Send(dlg, kGrey, BM_SETCHECK, BST_CHECKED);  // the program may still set it
    EXPECT_EQ(Send(dlg, kGrey, BM_GETCHECK), BST_CHECKED);
    EXPECT_FALSE(HeadlessDialogClick(dlg, 4242));  // no such control
    EXPECT_FALSE(HeadlessDialogClick(dlg, -1));    // labels have no id
    HeadlessDialogCancel(dlg);
  });
  // The three refused clicks left no command behind; the cancel is the sole entry.
  EXPECT_EQ(g_seen.commands, std::vector<int>{IDCANCEL});
}

TEST_F(HeadlessDialog, DropDownListMessages) {
  Show([](HWND dlg, int) {
    struct Step {
      UINT msg;
      WPARAM w;
      const char* text;
      LRESULT result;
      LRESULT selection_after;
    };
    // The steps build on each other and start from three entries with entry 0 selected.
    // CB_ADDSTRING answers with the new entry's index, so the fourth string gives 3, and it leaves
    // the selection at none until CB_SETCURSEL picks 3. A null string is refused and adds nothing.
    const Step steps[] = {
        {CB_SETCURSEL, 2, nullptr, 2, 2},
        {CB_SETCURSEL, 3, nullptr, CB_ERR, CB_ERR},  // past the end clears the selection
        {CB_SETCURSEL, 1, nullptr, 1, 1},
        {CB_SETCURSEL, static_cast<WPARAM>(-1), nullptr, CB_ERR, CB_ERR},
        {CB_ADDSTRING, 0, "8000 Hz", 3, CB_ERR},
        {CB_ADDSTRING, 0, nullptr, CB_ERR, CB_ERR},
        {CB_SETCURSEL, 3, nullptr, 3, 3},
        {CB_RESETCONTENT, 0, nullptr, 0, CB_ERR},
        {CB_SETCURSEL, 0, nullptr, CB_ERR, CB_ERR},  // empty list: nothing to select
    };
    for (const Step& s : steps) {
      EXPECT_EQ(Send(dlg, kList, s.msg, s.w, reinterpret_cast<LPARAM>(s.text)), s.result);
      EXPECT_EQ(Send(dlg, kList, CB_GETCURSEL), s.selection_after);
    }
    EXPECT_TRUE(HeadlessDialogListItems(dlg, kList).empty());
    // The list is enabled, yet a click on it is refused; a choice is made through
    // HeadlessDialogSelect instead.
    EXPECT_FALSE(HeadlessDialogClick(dlg, kList));
    HeadlessDialogClick(dlg, kRun);
  });
}

TEST_F(HeadlessDialog, ListChoicesTakeOnlyAnEntryOfAnEnabledList) {
  Show([](HWND dlg, int) {
    // With an entry at index 0, the refusal for kGreyList below comes from its being disabled and
    // not from an empty list.
    Send(dlg, kGreyList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("44100 Hz"));
    struct Choice {
      int id;
      intptr_t index;
      bool taken;
    };
    const Choice choices[] = {
        {kList, 2, true},       // an entry
        {kList, 0, true},       // another
        {kList, 3, false},      // past the end
        {kList, -1, false},     // none
        {kGreyList, 0, false},  // a disabled list
        {kRun, 0, false},       // a button
        {4242, 0, false},       // no such control
    };
    LRESULT selection = 0;  // as WM_INITDIALOG set it
    for (const Choice& c : choices) {
      EXPECT_EQ(HeadlessDialogSelect(dlg, c.id, c.index), c.taken) << c.id << " " << c.index;
      // A refused choice leaves the expected value as it was, so the check that follows also
      // proves that kList did not change.
      if (c.taken) selection = c.index;
      EXPECT_EQ(Send(dlg, kList, CB_GETCURSEL), selection);
    }
    EXPECT_EQ(Send(dlg, kGreyList, CB_GETCURSEL), CB_ERR);
    HeadlessDialogClick(dlg, kRun);
    EXPECT_FALSE(HeadlessDialogSelect(dlg, kList, 1));  // the dialog has ended
    // An ended dialog still answers queries while the script runs: the selection is 0, from the
    // second choice, and the late choice of 1 had no effect.
    EXPECT_EQ(Send(dlg, kList, CB_GETCURSEL), 0);
  });
  EXPECT_EQ(g_seen.commands, (std::vector<int>{kList, kList, kRun}));
  // The notification code in the high half of wparam tells a list choice from a button click. The
  // CB_SETCURSEL in ConfigProc's initialisation sent no CBN_SELCHANGE, or there would be a third.
  EXPECT_EQ(g_seen.notifications, (std::vector<int>{CBN_SELCHANGE, CBN_SELCHANGE, BN_CLICKED}));
}

TEST_F(HeadlessDialog, AboutBoxRunsNestedAndLeavesChoicesAlone) {
  std::vector<int> shown;
  const INT_PTR r = Show([&](HWND dlg, int id) {
    shown.push_back(id);
    // One script serves both dialogs and tells them apart by id. The nested run must end its own
    // dialog and return before it reaches the clicks meant for dialog 101.
    if (id == 102) {
      HeadlessDialogClick(dlg, IDOK);
      return;
    }
    HeadlessDialogClick(dlg, kTri);
    Send(dlg, kList, CB_SETCURSEL, 2);
    // Each click runs a whole About box before it returns, so 102 appears three times after 101 in
    // the list of dialogs shown.
    for (int i = 0; i < 3; ++i) HeadlessDialogClick(dlg, kAbout);
    EXPECT_EQ(Send(dlg, kTri, BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(Send(dlg, kList, CB_GETCURSEL), 2);
    HeadlessDialogClick(dlg, kQuit);
  });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(shown, (std::vector<int>{101, 102, 102, 102}));
}

TEST_F(HeadlessDialog, ClicksAfterTheEndAreIgnored) {
  Show([](HWND dlg, int) {
    HeadlessDialogClick(dlg, kRun);
    // EndDialog does not stop the script, which carries on to its last line. The click and the
    // cancel after the end must therefore send nothing, leaving kRun as the one command.
    EXPECT_FALSE(HeadlessDialogClick(dlg, kQuit));
    HeadlessDialogCancel(dlg);
  });
  EXPECT_EQ(g_seen.commands, std::vector<int>{kRun});
}

TEST_F(HeadlessDialog, HandlesThatAreNoDialog) {
  EXPECT_FALSE(EndDialog(nullptr, 1));
  EXPECT_EQ(SendDlgItemMessageA(nullptr, kFull, BM_GETCHECK, 0, 0), 0);
  EXPECT_FALSE(HeadlessDialogClick(nullptr, kRun));
}

TEST_F(HeadlessDialog, MessageBoxesAndWindowOrderAreRecorded) {
  EXPECT_EQ(MessageBoxA(nullptr, "Error initializing sound", "Error", MB_OK | MB_ICONERROR), IDOK);
  ASSERT_EQ(HeadlessMessageBoxes().size(), 1u);
  EXPECT_EQ(HeadlessMessageBoxes()[0].text, "Error initializing sound");
  EXPECT_EQ(HeadlessMessageBoxes()[0].caption, "Error");
  // MB_OK is 0 in Win32, so the combined flags equal MB_ICONERROR alone.
  EXPECT_EQ(HeadlessMessageBoxes()[0].type, MB_ICONERROR);

  Console console;
  // The console has to be open here, because Window gives null before that. The record names the
  // window by the word console, so the text does not depend on the handle's value.
  console.Open("Zemlo 99", 8, 8, Format32(), 2);
  EXPECT_TRUE(SetWindowPos(console.Window(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_EQ(HeadlessWindowCalls(),
            std::vector<std::string>{
                "SetWindowPos(console, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE)"});
}

}  // namespace
