// native_dialog.h - the Win32 dialog and message-box calls the Windows backend
// makes, behind plain types.
//
//   const NativeControlSpec run = {NativeControlKind::DefPushButton, 1, "Run",
//                                  141, 167, 50, 14, true, false, false};
//   const NativeDialogSpec spec = {"Configuration", 198, 194, "MS Sans Serif", 8,
//                                  true, true, &run, 1, 1044};
//   const NativeDialogEvents events = {&my_state, OnInit, OnCommand};
//   intptr_t result = NativeDialogRun(spec, nullptr, events);  // -1: not shown
//
// Only native_dialog.cpp includes <windows.h>; the layer's own Win32-style
// names (dialog.h) live in the files that include this header, so the two
// never meet in one translation unit. Window handles travel as void*.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class NativeControlKind {
  DefPushButton,
  PushButton,
  CheckBox,
  ThreeStateCheckBox,
  DropDownList,
  GroupBox,
  Label,
  CentredLabel
};

struct NativeControlSpec {
  NativeControlKind kind;
  int id;  // -1: no id
  const char* text;
  int x, y, cx, cy;  // dialog units
  bool tab_stop, group, vscroll;
};

struct NativeDialogSpec {
  const char* caption;
  int cx, cy;  // dialog units
  const char* font;
  int point_size;
  bool system_menu, minimize_box;
  const NativeControlSpec* controls;
  size_t control_count;
  uint16_t language;
};

// Callbacks from the dialog procedure. `command` gets every WM_COMMAND (control
// id, notification code) and IDCANCEL for the close box; the backend decides.
struct NativeDialogEvents {
  void* user;
  void (*init)(void* user, void* window);
  void (*command)(void* user, void* window, int id, int code);
};

// A modal dialog from an in-memory template (DialogBoxIndirectParamA); the
// result given to NativeDialogEnd, or -1 when it could not be shown. Labels
// wider than their controls in the dialog's font widen the dialog units (the
// controls and the dialog grow sideways). WM_INITDIALOG returns FALSE, so the
// system does not move the keyboard focus to the first control.
intptr_t NativeDialogRun(const NativeDialogSpec& spec, void* owner,
                         const NativeDialogEvents& events);
void NativeDialogEnd(void* window, intptr_t result);

// Control state, by id.
void NativeSetCheck(void* window, int id, int state);  // 0, 1 or 2 (indeterminate)
void NativeEnable(void* window, int id, bool enabled);
void NativeListFill(void* window, int id, const std::vector<std::string>& items);
void NativeListSelect(void* window, int id, intptr_t index);  // -1: none
intptr_t NativeListSelection(void* window, int id);           // -1: none

bool NativeMoveWindow(void* window, bool topmost, bool move, int x, int y, bool size, int cx,
                      int cy);

// The real MessageBoxA, modal to the whole program.
void NativeMessageBox(const char* text, const char* caption, bool error_icon);
