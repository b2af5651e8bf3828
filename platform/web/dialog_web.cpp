// dialog_web.cpp - dialogs as HTML forms: the control state lives in dialog_state.cpp as on
// the desktop, the page draws it from a JSON description (dialog units to pixels as the FLTK
// dialogs convert them) and hands the visitor's clicks and list choices back. Message boxes
// are in-page boxes that do not wait, so an error at the end of a run stays on the page.
#include <cstdio>
#include <string>

#include "backend.h"
#include "dialog_state.h"
#include "log.h"
#include "web_internal.h"

namespace {

constexpr INT_PTR kNotShown = -1;
constexpr int kCbnSelChange = 1;  // the notification a new list choice sends
constexpr int kActionClick = 1;
constexpr int kActionSelect = 2;
constexpr int kActionCancel = 3;

int g_next_handle = 1;

void AppendJsonString(std::string& out, const char* text) {
  out += '"';
  for (const char* p = text ? text : ""; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

std::string Describe(const DialogState& state) {
  const DialogTemplate& t = *state.dialog_template;
  std::string out = "{\"id\":" + std::to_string(t.id) + ",\"caption\":";
  AppendJsonString(out, t.caption);
  out += ",\"cx\":" + std::to_string(t.cx) + ",\"cy\":" + std::to_string(t.cy) + ",\"controls\":[";
  bool first = true;
  for (const ControlState& c : state.controls) {
    const DialogControl& d = *c.control;
    if (!first) out += ',';
    first = false;
    out += "{\"kind\":" + std::to_string(static_cast<int>(d.kind)) +
           ",\"id\":" + std::to_string(d.id) + ",\"text\":";
    AppendJsonString(out, d.text);
    out += ",\"x\":" + std::to_string(d.x) + ",\"y\":" + std::to_string(d.y) +
           ",\"cx\":" + std::to_string(d.cx) + ",\"cy\":" + std::to_string(d.cy) +
           ",\"check\":" + std::to_string(c.check) + ",\"enabled\":" + (c.enabled ? "1" : "0") +
           ",\"selection\":" + std::to_string(c.selection) + ",\"items\":[";
    for (size_t i = 0; i < c.items.size(); ++i) {
      if (i) out += ',';
      AppendJsonString(out, c.items[i].c_str());
    }
    out += "]}";
  }
  out += "]}";
  return out;
}

}  // namespace

INT_PTR DialogBoxParamA(HINSTANCE instance, int template_id, HWND, DLGPROC proc, LPARAM param) {
  auto state = DialogCreate(instance, template_id, proc);
  if (!state) return kNotShown;
  const int handle = g_next_handle++;
  DialogInit(*state, param);
  while (!state->ended) {
    zw_dialog_show(handle, Describe(*state).c_str());
    int id = 0;
    int selection = 0;
    const int action = zw_dialog_wait(handle, &id, &selection);
    if (action == kActionClick) {
      DialogClick(*state, id);
    } else if (action == kActionSelect) {
      ControlState* c = DialogFindControl(*state, id);
      if (c && c->enabled && selection >= 0 && selection < static_cast<int>(c->items.size())) {
        c->selection = selection;
        DialogCommand(*state, id, kCbnSelChange);
      }
    } else if (action == kActionCancel) {
      DialogCancel(*state);
    }
  }
  zw_dialog_close(handle);
  return state->result;
}

int MessageBoxA(HWND, const char* text, const char* caption, UINT) {
  LogFormat(LogLevel::Error, "%s: %s\n", caption ? caption : "", text ? text : "");
  zw_message_box(text ? text : "", caption ? caption : "");
  return IDOK;
}

// Dialogs are laid over the canvas in the page's order; there is none to change.
bool BackendDialogSetWindowPos(HWND window, HWND, int, int, int, int, UINT) {
  return window != nullptr;
}
