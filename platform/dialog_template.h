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
/// @file
/// What a dialog is made of: control kinds, templates and the state of each control, in standard
/// types only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zemlo99 {

/// The kinds of control a dialog template can hold.
enum class ControlKind {
  DefPushButton,       ///< the default button: Enter presses it
  PushButton,          ///< a button
  AutoCheckBox,        ///< a check box of two states
  Auto3StateCheckBox,  ///< a check box of three: unchecked, checked, indeterminate
  DropDownList,        ///< a list to choose from, no typing
  GroupBox,            ///< a frame with a title around other controls
  Label,               ///< left-aligned static text
  CentredLabel,        ///< centred static text
};

// Control styles (bits).
/// Control style: greyed out, ignores the user.
inline constexpr uint32_t kStyleDisabled = 0x1;
/// Control style: Tab stops on it.
inline constexpr uint32_t kStyleTabStop = 0x2;
/// Control style: starts a group.
inline constexpr uint32_t kStyleGroup = 0x4;
/// Control style: a list with a vertical scroll bar.
inline constexpr uint32_t kStyleVScroll = 0x8;

// Window styles of a dialog (bits); every dialog is a modal pop-up with a caption.
/// Dialog style: a system menu (and close box) on the caption.
inline constexpr uint32_t kDialogSysMenu = 0x1;
/// Dialog style: a minimise box on the caption.
inline constexpr uint32_t kDialogMinimizeBox = 0x2;

/// One control of a template. Plain data the program keeps (usually static);
/// the texts it points at must live as long as the template.
struct DialogControl {
  ControlKind kind;  ///< what the control is
  int id;            ///< its id for WM_COMMAND and SendDlgItemMessageA; -1 for none
  const char* text;  ///< its label
  /// Place and size in dialog units.
  /// @{
  int x, y, cx, cy;  // dialog units
  /// @}
  uint32_t style;  ///< kStyle* bits
};

/// One dialog: its caption, size, font and controls. Plain data the program keeps
/// (usually static); what it points at must live as long as it is used.
struct DialogTemplate {
  int id;               ///< resource number, 101 and 102 in the intro
  const char* caption;  ///< the title bar's text
  /// Size in dialog units.
  /// @{
  int cx, cy;  // dialog units
  /// @}
  const char* font;                         ///< the font's name, "MS Sans Serif"
  int point_size;                           ///< the font's size in points
  uint32_t style;                           ///< kDialog* bits
  std::span<const DialogControl> controls;  ///< the controls, in tab order
  uint16_t language = 1044;                 ///< Norwegian (Bokmal), as the resources carry it
};

/// The program's instance: where DialogBoxParamA finds templates by id.
struct ProgramInstance {
  std::span<const DialogTemplate* const> dialogs;  ///< the templates, found by their id
};

/// One control of a shown dialog. The values are the ones BM_GETCHECK and CB_GETCURSEL report
/// (dialog.h): check 0 unchecked, 1 checked, 2 indeterminate; selection -1 for none.
struct ControlState {
  const DialogControl* control = nullptr;  ///< the control in its template
  intptr_t check = 0;                      ///< check boxes: 0, 1 or 2
  bool enabled = true;                     ///< false: greyed out, ignores the user
  std::vector<std::string> items;          ///< drop-down lists only: the entries
  intptr_t selection = -1;                 ///< drop-down lists only: the chosen entry, -1 for none
};

/// Whether controls of kind are check boxes (two- or three-state).
constexpr bool IsCheckBox(ControlKind kind) {
  return kind == ControlKind::AutoCheckBox || kind == ControlKind::Auto3StateCheckBox;
}

/// Whether controls of kind are push buttons (default or not).
constexpr bool IsPushButton(ControlKind kind) {
  return kind == ControlKind::DefPushButton || kind == ControlKind::PushButton;
}

}  // namespace zemlo99
