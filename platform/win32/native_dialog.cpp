// native_dialog.cpp - dialogs and message boxes on Win32.
//
// A dialog template in memory, in the layout DialogBoxIndirectParamA reads:
// a DLGTEMPLATE (style, extended style, item count, x, y, cx, cy), the menu
// and class (0: none, the standard dialog class), the caption and, with
// DS_SETFONT, point size and face name as UTF-16 strings; then per control,
// on a 4-byte boundary, a DLGITEMTEMPLATE (style, extended style, x, y, cx,
// cy, id), the class as 0xFFFF plus a system atom (0x0080 button, 0x0082
// static, 0x0085 combo box), the text, and an empty creation-data word.
// Text is converted from the system code page.
//
// Dialog units are the dialog manager's, from the template's font as the
// system has it; where a label is wider in that font than its control, the
// horizontal unit is widened by the rule every backend fits with
// (DialogUnitsWiden, dialog_units.h): the labels are measured in the dialog's
// own font on its DC when WM_INITDIALOG arrives, and every control and the
// dialog are moved to the wider unit.
#include "native_dialog.h"

#include <windows.h>

#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "dialog_units.h"

namespace zemlo99 {

namespace {

constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kStaticAtom = 0x0082;
constexpr WORD kComboBoxAtom = 0x0085;

class TemplateWriter {
 public:
  void Word(WORD w) { words_.push_back(w); }
  void Dword(DWORD d) {
    Word(WORD(d & 0xFFFF));
    Word(WORD(d >> 16));
  }
  void Text(const char* text) {
    const int n = MultiByteToWideChar(CP_ACP, 0, text ? text : "", -1, nullptr, 0);
    std::vector<wchar_t> wide(size_t(n > 0 ? n : 1), L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, text ? text : "", -1, wide.data(), n);
    for (wchar_t c : wide) Word(WORD(c));  // ends with the terminating 0
  }
  void AlignDword() {
    if (words_.size() % 2) Word(0);
  }
  std::vector<WORD> Take() { return std::move(words_); }

 private:
  std::vector<WORD> words_;  // a vector of WORDs keeps 2-byte alignment; the start is 4-aligned
};

void ControlClass(const DialogControl& c, DWORD& style, WORD& atom) {
  style = WS_CHILD | WS_VISIBLE;
  if (c.style & kStyleTabStop) style |= WS_TABSTOP;
  if (c.style & kStyleGroup) style |= WS_GROUP;
  if (c.style & kStyleVScroll) style |= WS_VSCROLL;
  // Check boxes are not the automatic kinds: the backend's control state
  // decides what a click does and mirrors the result back.
  switch (c.kind) {
    case ControlKind::DefPushButton:
      atom = kButtonAtom;
      style |= BS_DEFPUSHBUTTON;
      break;
    case ControlKind::PushButton:
      atom = kButtonAtom;
      style |= BS_PUSHBUTTON;
      break;
    case ControlKind::AutoCheckBox:
      atom = kButtonAtom;
      style |= BS_CHECKBOX;
      break;
    case ControlKind::Auto3StateCheckBox:
      atom = kButtonAtom;
      style |= BS_3STATE;
      break;
    case ControlKind::DropDownList:
      atom = kComboBoxAtom;
      style |= CBS_DROPDOWNLIST;
      break;
    case ControlKind::GroupBox:
      atom = kButtonAtom;
      style |= BS_GROUPBOX;
      break;
    case ControlKind::Label:
      atom = kStaticAtom;
      style |= SS_LEFT;
      break;
    case ControlKind::CentredLabel:
      atom = kStaticAtom;
      style |= SS_CENTER;
      break;
  }
}

std::vector<WORD> BuildTemplate(const DialogTemplate& dialog_template) {
  TemplateWriter t;
  DWORD style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
  if (dialog_template.style & kDialogSysMenu) style |= WS_SYSMENU;
  if (dialog_template.style & kDialogMinimizeBox) style |= WS_MINIMIZEBOX;
  t.Dword(style);
  t.Dword(0);
  t.Word(WORD(dialog_template.controls.size()));
  t.Word(0);
  t.Word(0);
  t.Word(WORD(dialog_template.cx));
  t.Word(WORD(dialog_template.cy));
  t.Word(0);  // no menu
  t.Word(0);  // the standard dialog class
  t.Text(dialog_template.caption);
  t.Word(WORD(dialog_template.point_size));
  t.Text(dialog_template.font);
  for (const DialogControl& c : dialog_template.controls) {
    DWORD item_style = 0;
    WORD atom = kButtonAtom;
    ControlClass(c, item_style, atom);
    t.AlignDword();
    t.Dword(item_style);
    t.Dword(0);
    t.Word(WORD(c.x));
    t.Word(WORD(c.y));
    t.Word(WORD(c.cx));
    t.Word(WORD(c.cy));
    t.Word(WORD(c.id < 0 ? 0xFFFF : c.id));
    t.Word(0xFFFF);
    t.Word(atom);
    t.Text(c.text);
    t.Word(0);  // no creation data
  }
  return t.Take();
}

struct Running {
  const DialogTemplate* dialog_template;
  const NativeDialogEvents* events;
  std::vector<std::vector<std::string>> shown_items;  // list entries as last filled, per control
};

// Pixels a control draws beside its label's text: a check box's box, the gap
// after it and its focus frame; a button's frame with some air; a static's
// overhang. -1: no label to fit (lists; a group box's caption is made to its text).
int PixelsBesideText(ControlKind kind) {
  switch (kind) {
    case ControlKind::AutoCheckBox:
    case ControlKind::Auto3StateCheckBox:
      return GetSystemMetrics(SM_CXMENUCHECK) + 8;
    case ControlKind::DefPushButton:
    case ControlKind::PushButton:
      return 4 * GetSystemMetrics(SM_CXEDGE) + 4;
    case ControlKind::Label:
    case ControlKind::CentredLabel:
      return 2;
    case ControlKind::DropDownList:
    case ControlKind::GroupBox:
      break;
  }
  return -1;
}

// Widens the horizontal dialog unit until every label fits its control in the
// dialog's font, then moves the controls (in template order, which is the
// order of the dialog's children) and the dialog, keeping its centre.
void FitLabels(HWND dialog, const DialogTemplate& dialog_template) {
  RECT unit = {0, 0, 4, 8};
  MapDialogRect(dialog, &unit);
  const DialogUnits base = {double(unit.right), double(unit.bottom)};
  std::vector<double> needed(dialog_template.controls.size(), -1.0);  // -1: nothing to fit
  HDC dc = GetDC(dialog);
  const HGDIOBJ old_font =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
  for (size_t i = 0; i < needed.size(); ++i) {
    const DialogControl& c = dialog_template.controls[i];
    const int beside = PixelsBesideText(c.kind);
    if (beside < 0 || !c.text || !*c.text) continue;
    SIZE text = {};
    if (GetTextExtentPoint32A(dc, c.text, int(std::strlen(c.text)), &text))
      needed[i] = double(text.cx + beside);
  }
  SelectObject(dc, old_font);
  ReleaseDC(dialog, dc);
  const DialogUnits units = DialogUnitsWiden(base, dialog_template, needed);
  if (units.x <= base.x) return;

  HWND child = GetWindow(dialog, GW_CHILD);
  for (size_t i = 0; child && i < dialog_template.controls.size();
       ++i, child = GetWindow(child, GW_HWNDNEXT)) {
    const DialogControl& c = dialog_template.controls[i];
    RECT r = {c.x, c.y, c.x + c.cx, c.y + c.cy};
    MapDialogRect(dialog, &r);  // the rows stay where the dialog manager put them
    SetWindowPos(child, nullptr, units.X(c.x), r.top, units.Width(c.x, c.cx), r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RECT frame;
  GetWindowRect(dialog, &frame);
  RECT height = {0, 0, 0, dialog_template.cy};
  MapDialogRect(dialog, &height);
  RECT client = {0, 0, units.X(dialog_template.cx), height.bottom};
  AdjustWindowRectEx(&client, DWORD(GetWindowLongA(dialog, GWL_STYLE)), FALSE,
                     DWORD(GetWindowLongA(dialog, GWL_EXSTYLE)));
  const int w = client.right - client.left, h = client.bottom - client.top;
  SetWindowPos(dialog, nullptr, frame.left + (frame.right - frame.left - w) / 2,
               frame.top + (frame.bottom - frame.top - h) / 2, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* run = reinterpret_cast<Running*>(GetWindowLongPtrA(window, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      run = reinterpret_cast<Running*>(lparam);
      SetWindowLongPtrA(window, DWLP_USER, LONG_PTR(run));
      FitLabels(window, *run->dialog_template);
      run->events->init(run->events->user, window);
      return FALSE;  // the system does not move the keyboard focus to the first control
    case WM_COMMAND:
      if (run) run->events->command(run->events->user, window, LOWORD(wparam), HIWORD(wparam));
      return TRUE;
    case WM_CLOSE:  // the close box: IDCANCEL, as Escape
      if (run) run->events->command(run->events->user, window, IDCANCEL, BN_CLICKED);
      return TRUE;
  }
  return FALSE;
}

HWND Control(void* window, int id) { return GetDlgItem(static_cast<HWND>(window), id); }

}  // namespace

intptr_t NativeDialogRun(const DialogTemplate& dialog_template, void* owner,
                         const NativeDialogEvents& events) {
  const std::vector<WORD> words = BuildTemplate(dialog_template);
  Running run = {&dialog_template, &events, {}};
  const INT_PTR result = DialogBoxIndirectParamA(
      GetModuleHandleA(nullptr), reinterpret_cast<LPCDLGTEMPLATEA>(words.data()),
      static_cast<HWND>(owner), DialogProc, reinterpret_cast<LPARAM>(&run));
  return result;
}

void NativeDialogEnd(void* window, intptr_t result) {
  EndDialog(static_cast<HWND>(window), result);
}

void NativeDialogShow(void* window, std::span<const ControlState> controls) {
  auto* run = reinterpret_cast<Running*>(GetWindowLongPtrA(static_cast<HWND>(window), DWLP_USER));
  if (!run) return;
  run->shown_items.resize(controls.size());
  for (size_t i = 0; i < controls.size(); ++i) {
    const ControlState& c = controls[i];
    if (c.control->id < 0) continue;
    HWND control = Control(window, c.control->id);
    if (!control) continue;
    if (IsCheckBox(c.control->kind)) SendMessageA(control, BM_SETCHECK, WPARAM(c.check), 0);
    if (c.control->kind == ControlKind::DropDownList) {
      if (run->shown_items[i] != c.items) {
        SendMessageA(control, CB_RESETCONTENT, 0, 0);
        for (const std::string& item : c.items)
          SendMessageA(control, CB_ADDSTRING, 0, LPARAM(item.c_str()));
        run->shown_items[i] = c.items;
      }
      const bool valid = c.selection >= 0 && c.selection < intptr_t(c.items.size());
      SendMessageA(control, CB_SETCURSEL, WPARAM(valid ? c.selection : -1), 0);
    }
    EnableWindow(control, c.enabled);
  }
}

intptr_t NativeListSelection(void* window, int id) {
  return SendMessageA(Control(window, id), CB_GETCURSEL, 0, 0);
}

bool NativeMoveWindow(void* window, bool topmost, bool move, int x, int y, bool size, int cx,
                      int cy) {
  UINT flags = SWP_NOACTIVATE;
  if (!topmost) flags |= SWP_NOZORDER;
  if (!move) flags |= SWP_NOMOVE;
  if (!size) flags |= SWP_NOSIZE;
  return SetWindowPos(static_cast<HWND>(window), topmost ? HWND_TOPMOST : nullptr, x, y, cx, cy,
                      flags);
}

void NativeMessageBox(const char* text, const char* caption, bool error_icon) {
  MessageBoxA(nullptr, text ? text : "", caption ? caption : "",
              MB_OK | MB_TASKMODAL | MB_SETFOREGROUND | (error_icon ? MB_ICONERROR : 0));
}

}  // namespace zemlo99
