// dialog_fit.h - the one rule by which a backend that draws a dialog template
// in a font of its own keeps every label whole: the horizontal dialog unit
// grows until each label fits its control.
//
//   double x = AverageCharWidth();  // pixels per 4 horizontal units, as Windows derives them
//   for (each control with a label)
//     x = WidenToFit(x, TextWidth(label) + PixelsBesideText(kind), control.cx);
//   control_pixels = control.cx * x / 4;  // vertical units stay as the font gives them
//
// Plain types only, so that both sides of the Win32 backend can use it.
#pragma once

// Pixels per 4 horizontal dialog units at which `needed_pixels` fit into
// `width_units` units; never less than `pixels_per_4_units`. Controls without
// width leave it as it is.
inline double WidenToFit(double pixels_per_4_units, double needed_pixels, int width_units) {
  if (width_units <= 0) return pixels_per_4_units;
  const double fitting = needed_pixels * 4 / width_units;
  return fitting > pixels_per_4_units ? fitting : pixels_per_4_units;
}
