// dialog_web.cpp - dialogs as HTML forms: the control state lives in dialog_state.cpp as on
// the desktop, the page draws it from a JSON description in pixels and hands the visitor's
// clicks and list choices back. Dialog units become pixels by the fitting rule of every
// dialog backend (dialog_units.h), from what the page measures in the font its forms are
// really drawn in. Message boxes are in-page boxes that do not wait, so an error at the end
// of a run stays on the page.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "backend.h"
#include "dialog_state.h"
#include "dialog_units.h"
#include "log.h"
#include "web_internal.h"

namespace zemlo99 {

namespace {

constexpr INT_PTR kNotShown = -1;
constexpr int kClosedListUnits = 12;  // a drop-down list's height when closed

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

// The page knows control kinds and check states by these names.
const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::DefPushButton:
      return "DefPushButton";
    case ControlKind::PushButton:
      return "PushButton";
    case ControlKind::AutoCheckBox:
      return "AutoCheckBox";
    case ControlKind::Auto3StateCheckBox:
      return "Auto3StateCheckBox";
    case ControlKind::DropDownList:
      return "DropDownList";
    case ControlKind::GroupBox:
      return "GroupBox";
    case ControlKind::Label:
      return "Label";
    case ControlKind::CentredLabel:
      return "CentredLabel";
  }
  return "Label";
}

const char* CheckName(LRESULT check) {
  if (check == BST_CHECKED) return "checked";
  return check == BST_INDETERMINATE ? "indeterminate" : "unchecked";
}

// The dialog in JSON, every rectangle in pixels of `u`, mapped corner by corner.
std::string Describe(const DialogState& state, const DialogUnits& u) {
  const DialogTemplate& t = *state.dialog_template;
  std::string out = "{\"id\":" + std::to_string(t.id) + ",\"caption\":";
  AppendJsonString(out, t.caption);
  out += ",\"width\":" + std::to_string(u.X(t.cx)) + ",\"height\":" + std::to_string(u.Y(t.cy)) +
         ",\"controls\":[";
  bool first = true;
  for (const ControlState& c : state.controls) {
    const DialogControl& d = *c.control;
    if (!first) out += ',';
    first = false;
    out += "{\"kind\":\"" + std::string(KindName(d.kind)) + "\",\"id\":" + std::to_string(d.id) +
           ",\"text\":";
    AppendJsonString(out, d.text);
    const int cy = d.kind == ControlKind::DropDownList ? std::min(d.cy, kClosedListUnits) : d.cy;
    out += ",\"left\":" + std::to_string(u.X(d.x)) + ",\"top\":" + std::to_string(u.Y(d.y)) +
           ",\"width\":" + std::to_string(u.Width(d.x, d.cx)) +
           ",\"height\":" + std::to_string(u.Height(d.y, cy)) + ",\"check\":\"" +
           CheckName(c.check) + "\",\"enabled\":" + (c.enabled ? "1" : "0") +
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

// The units of this dialog in the page's font: the page lays the form out unplaced, measures
// the alphabet, the line and what each control's label needs, and the fitting rule decides.
DialogUnits MeasureUnits(const DialogState& state) {
  const std::string unplaced = Describe(state, DialogUnits{});
  std::vector<double> needed(state.controls.size(), -1.0);
  int font[2] = {0, 0};  // the alphabet's width, the line's height
  zw_dialog_measure(unplaced.c_str(), kDialogUnitAlphabet, static_cast<int>(needed.size()),
                    needed.data(), font);
  return DialogUnitsFit(*state.dialog_template, font[0], font[1], needed);
}

}  // namespace

INT_PTR DialogBoxParamA(HINSTANCE instance, int template_id, HWND, DLGPROC proc, LPARAM param) {
  auto state = DialogCreate(instance, template_id, proc);
  if (!state) return kNotShown;
  const int handle = g_next_handle++;
  const DialogUnits units = MeasureUnits(*state);
  DialogInit(*state, param);
  while (!state->ended) {
    zw_dialog_show(handle, Describe(*state, units).c_str());
    char name[16] = {};
    int id = 0;
    int selection = 0;
    zw_dialog_wait(handle, name, static_cast<int>(sizeof name), &id, &selection);
    const std::string_view action = name;
    if (action == "click") {
      DialogClick(*state, id);
    } else if (action == "select") {
      DialogSelect(*state, id, selection);
    } else if (action == "cancel") {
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

}  // namespace zemlo99
