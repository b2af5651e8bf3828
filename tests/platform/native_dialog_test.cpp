// The native Win32 dialogs of the intro's two templates (101, 102), under
// Wine: as the dialog manager built them, every static text, check box and
// button label fits its control in the font the control draws with, every
// control lies inside the dialog, and the init handler returns FALSE, so that
// the system does not move the keyboard focus. A list shows the entries the
// procedure filled in, and a choice made in it reaches the procedure. A hook on
// the dialog's messages looks at the dialog right after WM_INITDIALOG.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "native_dialog_run.h"

namespace {

struct Seen {
  bool init = false;
  LRESULT init_result = -1;
  std::vector<std::string> failures;
  int labels = 0;  // labels measured
};

Seen* g_seen = nullptr;

std::string Text(HWND control) {
  char text[256] = {};
  GetWindowTextA(control, text, sizeof text);
  return text;
}

std::string ClassOf(HWND control) {
  char name[64] = {};
  GetClassNameA(control, name, sizeof name);
  return name;
}

// The text's width in the control's own font; with DT_WORDBREAK in `room`
// pixels, also the height it wraps to.
SIZE Measure(HWND control, const std::string& text, int room) {
  HDC dc = GetDC(control);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
  SIZE size = {};
  GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &size);
  RECT wrapped = {0, 0, room, 0};
  DrawTextA(dc, text.c_str(), int(text.size()), &wrapped, DT_CALCRECT | DT_WORDBREAK);
  size.cy = wrapped.bottom;
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size;
}

// The pixels a control leaves for its label, as Windows draws it; -1: no label
// to check (lists, group boxes).
int Room(HWND control, int width) {
  const std::string cls = ClassOf(control);
  const LONG style = GetWindowLongA(control, GWL_STYLE);
  if (cls == "Static") return width;
  if (cls != "Button") return -1;
  switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
      return width - GetSystemMetrics(SM_CXMENUCHECK) - 4;  // the box and the gap after it
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
      return width - 4 * GetSystemMetrics(SM_CXEDGE);  // the frame
  }
  return -1;
}

void Inspect(HWND dialog, Seen& seen) {
  RECT inside;
  GetClientRect(dialog, &inside);
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    const std::string text = Text(c);
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (r.left < 0 || r.top < 0 || r.right > inside.right || r.bottom > inside.bottom)
      seen.failures.push_back("\"" + text + "\" lies outside the dialog");
    const int room = Room(c, w);
    if (room < 0 || text.empty()) continue;
    ++seen.labels;
    const SIZE need = Measure(c, text, room);
    if (need.cx > room || need.cy > h) {
      seen.failures.push_back("\"" + text + "\" needs " + std::to_string(need.cx) + " x " +
                              std::to_string(need.cy) + " pixels, has " + std::to_string(room) +
                              " x " + std::to_string(h));
    }
  }
}

LRESULT CALLBACK AfterEachMessage(int code, WPARAM wparam, LPARAM lparam) {
  const auto* m = reinterpret_cast<const CWPRETSTRUCT*>(lparam);
  if (code == HC_ACTION && g_seen && m->message == WM_INITDIALOG && !g_seen->init) {
    g_seen->init = true;
    g_seen->init_result = m->lResult;
    Inspect(m->hwnd, *g_seen);
    PostMessageA(m->hwnd, WM_CLOSE, 0, 0);
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

class NativeDialog : public testing::TestWithParam<int> {};

TEST_P(NativeDialog, LabelsFitAndTheFocusIsLeftAlone) {
  Seen seen;
  g_seen = &seen;
  HHOOK hook =
      SetWindowsHookExA(WH_CALLWNDPROCRET, AfterEachMessage, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  const intptr_t result = RunIntroTemplate(GetParam());
  UnhookWindowsHookEx(hook);
  g_seen = nullptr;

  EXPECT_EQ(result, 0);
  ASSERT_TRUE(seen.init) << "no WM_INITDIALOG";
  EXPECT_EQ(seen.init_result, FALSE) << "the init handler must leave the focus to the dialog";
  EXPECT_GT(seen.labels, 0);
  for (const std::string& failure : seen.failures) ADD_FAILURE() << failure;
}

INSTANTIATE_TEST_SUITE_P(IntroTemplates, NativeDialog, testing::Values(101, 102));

struct ListSeen {
  bool init = false;
  std::vector<std::string> entries;  // as the native list shows them
  LRESULT shown = CB_ERR;            // the entry it shows chosen
};

ListSeen* g_list = nullptr;

// Reads the list as drawn, then chooses its last entry as a visitor would: the
// list changes, then tells the dialog. The close box follows, which ends the
// dialog with 0 if the choice did not.
LRESULT CALLBACK ChooseAfterInit(int code, WPARAM wparam, LPARAM lparam) {
  const auto* m = reinterpret_cast<const CWPRETSTRUCT*>(lparam);
  if (code == HC_ACTION && g_list && m->message == WM_INITDIALOG && !g_list->init) {
    g_list->init = true;
    HWND list = GetDlgItem(m->hwnd, ListChoiceId());
    const LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char text[256] = {};
      if (SendMessageA(list, CB_GETLBTEXTLEN, WPARAM(i), 0) < LRESULT(sizeof text))
        SendMessageA(list, CB_GETLBTEXT, WPARAM(i), LPARAM(text));
      g_list->entries.push_back(text);
    }
    g_list->shown = SendMessageA(list, CB_GETCURSEL, 0, 0);
    SendMessageA(list, CB_SETCURSEL, WPARAM(count - 1), 0);
    PostMessageA(m->hwnd, WM_COMMAND, MAKEWPARAM(ListChoiceId(), CBN_SELCHANGE), LPARAM(list));
    PostMessageA(m->hwnd, WM_CLOSE, 0, 0);
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

TEST(NativeDialogList, ShowsTheEntriesAndHandsTheChoiceOn) {
  ListSeen seen;
  g_list = &seen;
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROCRET, ChooseAfterInit, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  const intptr_t result = RunListChoice();
  UnhookWindowsHookEx(hook);
  g_list = nullptr;

  ASSERT_TRUE(seen.init) << "no WM_INITDIALOG";
  EXPECT_EQ(seen.entries,
            (std::vector<std::string>{"Direct Sound", "Windows Multimedia WaveOut", "No sound"}));
  EXPECT_EQ(seen.shown, 0);
  EXPECT_EQ(result, 102) << "the procedure did not get the choice of the last entry";
}

}  // namespace
