// dialog_units.h - dialog units to pixels: the one fitting rule of every backend that
// draws a template in a font of its own (FLTK, Win32, the browser's form).
//
//   std::vector<double> needed;  // per control, template order: pixels its label needs
//   for (const DialogControl& c : t.controls) needed.push_back(LabelNeeds(c));
//   const DialogUnits u = DialogUnitsFit(t, AlphabetWidth(kDialogUnitAlphabet), LineHeight(),
//                                        needed);
//   widget.place(u.X(c.x), u.Y(c.y), u.Width(c.x, c.cx), u.Height(c.y, c.cy));
//
// The base units are the drawn font's, as Windows derives them for a dialog font: 4
// horizontal units are the average character width (the width of the 52 letters of
// kDialogUnitAlphabet, halved per letter pair and rounded), 8 vertical units the line
// height. Where a control's label needs more pixels than its width in those units gives,
// the horizontal unit grows until every label fits: labels are measured in the font
// really drawn, never assumed. A label fits both its size in units, X(cx), and its
// rectangle mapped corner by corner, Width(x, cx), as Windows' MapDialogRect maps it (so
// that controls sharing an edge in units share it in pixels). Where the system itself
// gives the base units (Win32's dialog manager), DialogUnitsWiden applies the same rule
// to them. Plain types only, so that both sides of the Win32 backend can use it.
#pragma once

#include <span>

#include "dialog_template.h"

namespace zemlo99 {

inline constexpr const char* kDialogUnitAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Pixels for 4 horizontal and for 8 vertical dialog units.
struct DialogUnits {
  double x = 0;
  double y = 0;
  int X(int units) const;
  int Y(int units) const;
  int Width(int left, int cx) const { return X(left + cx) - X(left); }
  int Height(int top, int cy) const { return Y(top + cy) - Y(top); }
};

// alphabet_width: pixels of kDialogUnitAlphabet in the font; line_height: its line in
// pixels; needed: one entry per control of `t`, in template order, the pixels the control
// needs for its label (the text's width in the font and what the control draws beside it),
// or a negative number for a control without a label to fit (lists, group boxes); whole
// pixels, so that a label fits its rectangle corner to corner as well as its size.
DialogUnits DialogUnitsFit(const DialogTemplate& t, int alphabet_width, int line_height,
                           std::span<const double> needed);
// The same widening from base units the system gives: `base` grows in x until every
// label in `needed` (as above) fits; y stays.
DialogUnits DialogUnitsWiden(DialogUnits base, const DialogTemplate& t,
                             std::span<const double> needed);

}  // namespace zemlo99
