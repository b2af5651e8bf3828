// dialog_headless.cpp - dialogs and message boxes without a display: the
// control state lives in memory, a script plays the user's part, and message
// boxes and window-order calls are recorded.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "backend.h"
#include "dialog_state.h"
#include "headless.h"
#include "headless_internal.h"
#include "log.h"

namespace zemlo99 {

namespace {

// A dialog runs here without an event loop: its state is built, initialised and handed to the
// script once, and what the script does before returning is the whole session. The script gets a
// window handle, which the HeadlessDialog calls turn back into the state through DialogFromHandle.
// Message boxes and window calls, those of consoles included, pile up in shared lists until
// HeadlessDialogReset.
std::function<void(HWND, int)> g_script;
std::vector<HeadlessMessageBox> g_boxes;
std::vector<std::string> g_window_calls;

// Also the result when the dialog cannot be created, so a caller cannot tell that from a script
// that left it open.
constexpr INT_PTR kNotEnded = -1;

std::string WindowName(HWND window) {
  if (!window) return "null";
  // Null and HWND_TOPMOST are matched by comparison first, because the last line reads through the
  // handle.
  if (window == HWND_TOPMOST) return "HWND_TOPMOST";
  return window->kind == WindowKind::Dialog ? "dialog" : "console";
}

std::string FlagNames(UINT flags) {
  std::string names;
  const auto add = [&](UINT bit, const char* name) {
    if (!(flags & bit)) return;
    if (!names.empty()) names += " | ";
    names += name;
  };
  add(SWP_NOMOVE, "SWP_NOMOVE");
  add(SWP_NOSIZE, "SWP_NOSIZE");
  // Bits without a name here go out together as one hex number, so SWP_NOMOVE with 0x10 gives
  // "SWP_NOMOVE | 0x10".
  if (const UINT rest = flags & ~(SWP_NOMOVE | SWP_NOSIZE)) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%X", rest);
    add(rest, hex);
  }
  return names.empty() ? "0" : names;
}

}  // namespace

void HeadlessDialogReset() {
  g_script = nullptr;
  g_boxes.clear();
  g_window_calls.clear();
}

void HeadlessDialogSetScript(std::function<void(HWND, int)> script) {
  g_script = std::move(script);
}

bool HeadlessDialogClick(HWND dialog, int control_id) {
  DialogState* state = DialogFromHandle(dialog);
  return state && DialogClick(*state, control_id);
}

bool HeadlessDialogSelect(HWND dialog, int control_id, intptr_t index) {
  DialogState* state = DialogFromHandle(dialog);
  return state && DialogSelect(*state, control_id, index);
}

void HeadlessDialogCancel(HWND dialog) {
  if (DialogState* state = DialogFromHandle(dialog)) DialogCancel(*state);
}

bool HeadlessDialogIsEnabled(HWND dialog, int control_id) {
  DialogState* state = DialogFromHandle(dialog);
  // An unknown dialog and an unknown control both read as disabled.
  ControlState* c = state ? DialogFindControl(*state, control_id) : nullptr;
  return c && c->enabled;
}

std::vector<std::string> HeadlessDialogListItems(HWND dialog, int control_id) {
  DialogState* state = DialogFromHandle(dialog);
  ControlState* c = state ? DialogFindControl(*state, control_id) : nullptr;
  return c ? c->items : std::vector<std::string>{};
}

const std::vector<HeadlessMessageBox>& HeadlessMessageBoxes() { return g_boxes; }
const std::vector<std::string>& HeadlessWindowCalls() { return g_window_calls; }

INT_PTR DialogBoxParamA(HINSTANCE instance, int template_id, HWND, DLGPROC proc, LPARAM param) {
  auto state = DialogCreate(instance, template_id, proc);
  if (!state) return kNotEnded;
  DialogInit(*state, param);
  // Initialisation may already have ended the dialog; the script is then skipped and that result
  // is returned.
  if (!state->ended && g_script) g_script(&state->window, template_id);
  return state->ended ? state->result : kNotEnded;
}

int MessageBoxA(HWND, const char* text, const char* caption, UINT type) {
  g_boxes.push_back({text ? text : "", caption ? caption : "", type});
  LogFormat(LogLevel::Error, "%s: %s\n", caption ? caption : "", text ? text : "");
  // The answer is IDOK whatever buttons the type asks for.
  return IDOK;
}

bool BackendDialogSetWindowPos(HWND window, HWND insert_after, int x, int y, int cx, int cy,
                               UINT flags) {
  return HeadlessRecordWindowCall(window, insert_after, x, y, cx, cy, flags);
}

bool HeadlessRecordWindowCall(HWND window, HWND insert_after, int x, int y, int cx, int cy,
                              UINT flags) {
  char numbers[80];
  // Four ints of up to 11 characters and three separators need 51 bytes with the terminator, so 80
  // is enough.
  std::snprintf(numbers, sizeof numbers, "%d, %d, %d, %d", x, y, cx, cy);
  g_window_calls.push_back("SetWindowPos(" + WindowName(window) + ", " + WindowName(insert_after) +
                           ", " + numbers + ", " + FlagNames(flags) + ")");
  // A null window is still recorded, as "null", but the call reports failure.
  return window != nullptr;
}

}  // namespace zemlo99
