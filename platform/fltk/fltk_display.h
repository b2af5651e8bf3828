// fltk_display.h - whether the FLTK dialogs have an X display to show on, and
// FLTK's message box.
//
//   if (FltkHasDisplay()) FltkShowMessage("disk full", "Error", true);
//
// FLTK ends the process when it cannot open its display, so every window of
// this backend asks first.
#pragma once

namespace zemlo99 {

// Whether an X display can be reached (DISPLAY set and answering); asked once.
bool FltkHasDisplay();
// A modal message box; the caller checks FltkHasDisplay first.
void FltkShowMessage(const char* text, const char* caption, bool error_icon);

}  // namespace zemlo99
