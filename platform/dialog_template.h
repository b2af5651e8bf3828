// dialog_template.h - what a dialog is made of: control kinds, templates and the state of
// each control, in standard types only.
//
//   static const zemlo99::DialogControl kControls[] = {
//     {zemlo99::ControlKind::DefPushButton, 1, "Run", 141, 167, 50, 14,
//      zemlo99::kStyleTabStop}, ...};
//   static const zemlo99::DialogTemplate kConfig = {101, "Configuration", 198, 194,
//                                                   "MS Sans Serif", 8,
//                                                   zemlo99::kDialogMinimizeBox, kControls};
//   static const zemlo99::DialogTemplate* const kDialogs[] = {&kConfig};
//   static const zemlo99::ProgramInstance kInstance = {kDialogs};
//   for (const zemlo99::ControlState& c : state.controls)          // what a renderer shows
//     if (zemlo99::IsCheckBox(c.control->kind)) ShowCheck(c.control->id, c.check);
//
// The layer's Win32-style names (dialog.h) build on these. This header has none of them, so
// that the Win32 renderer can use the templates and the control state directly beside
// <windows.h>, whose macros would collide with those names.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zemlo99 {

enum class ControlKind {
  DefPushButton,  // Enter presses it
  PushButton,
  AutoCheckBox,        // two states
  Auto3StateCheckBox,  // unchecked, checked, indeterminate
  DropDownList,        // a list to choose from, no typing
  GroupBox,
  Label,         // left-aligned static text
  CentredLabel,  // centred static text
};

// Control styles (bits).
inline constexpr uint32_t kStyleDisabled = 0x1;
inline constexpr uint32_t kStyleTabStop = 0x2;
inline constexpr uint32_t kStyleGroup = 0x4;    // starts a group
inline constexpr uint32_t kStyleVScroll = 0x8;  // list with a vertical scroll bar

// Window styles of a dialog (bits); every dialog is a modal pop-up with a caption.
inline constexpr uint32_t kDialogSysMenu = 0x1;
inline constexpr uint32_t kDialogMinimizeBox = 0x2;

struct DialogControl {
  ControlKind kind;
  int id;  // -1 for controls without an id
  const char* text;
  int x, y, cx, cy;  // dialog units
  uint32_t style;
};

struct DialogTemplate {
  int id;  // resource number, 101 and 102 in the intro
  const char* caption;
  int cx, cy;  // dialog units
  const char* font;
  int point_size;
  uint32_t style;
  std::span<const DialogControl> controls;
  uint16_t language = 1044;  // Norwegian (Bokmal), as the resources carry it
};

// The program's instance: where DialogBoxParamA finds templates by id.
struct ProgramInstance {
  std::span<const DialogTemplate* const> dialogs;
};

// One control of a shown dialog. The values are the ones BM_GETCHECK and CB_GETCURSEL report
// (dialog.h): check 0 unchecked, 1 checked, 2 indeterminate; selection -1 for none.
struct ControlState {
  const DialogControl* control = nullptr;
  intptr_t check = 0;
  bool enabled = true;
  std::vector<std::string> items;  // drop-down lists only
  intptr_t selection = -1;         // drop-down lists only
};

constexpr bool IsCheckBox(ControlKind kind) {
  return kind == ControlKind::AutoCheckBox || kind == ControlKind::Auto3StateCheckBox;
}

constexpr bool IsPushButton(ControlKind kind) {
  return kind == ControlKind::DefPushButton || kind == ControlKind::PushButton;
}

}  // namespace zemlo99
