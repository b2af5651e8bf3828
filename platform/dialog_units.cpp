// dialog_units.cpp - the fitting rule of dialog units to a drawn font (backend/dialog_units.h).
#include "dialog_units.h"

namespace zemlo99 {

int DialogUnits::X(int units) const { return static_cast<int>(units * x / 4 + 0.5); }
int DialogUnits::Y(int units) const { return static_cast<int>(units * y / 8 + 0.5); }

DialogUnits DialogUnitsFit(const DialogTemplate& t, int alphabet_width, int line_height,
                           std::span<const double> needed) {
  // Windows' rounding of the alphabet's width to an average character width.
  const DialogUnits base{static_cast<double>((alphabet_width / 26 + 1) / 2),
                         static_cast<double>(line_height)};
  return DialogUnitsWiden(base, t, needed);
}

DialogUnits DialogUnitsWiden(DialogUnits base, const DialogTemplate& t,
                             std::span<const double> needed) {
  DialogUnits units = base;
  for (size_t i = 0; i < t.controls.size() && i < needed.size(); ++i) {
    const DialogControl& c = t.controls[i];
    if (needed[i] < 0 || c.cx <= 0) continue;
    // A whole number of pixels wide in units is as wide corner to corner, wherever it starts.
    const double fitting = needed[i] * 4 / c.cx;
    if (fitting > units.x) units.x = fitting;
  }
  return units;
}

}  // namespace zemlo99
