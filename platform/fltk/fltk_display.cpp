// fltk_display.cpp - the X display check and message boxes of the FLTK backend.
#include "fltk_display.h"

#include <FL/fl_ask.H>
#include <X11/Xlib.h>

#include <cstdlib>

namespace zemlo99 {

bool FltkHasDisplay() {
  static const bool has_display = [] {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return false;
    Display* probe = XOpenDisplay(nullptr);
    if (!probe) return false;
    XCloseDisplay(probe);
    return true;
  }();
  return has_display;
}

void FltkShowMessage(const char* text, const char* caption, bool error_icon) {
  fl_message_title(caption ? caption : "");
  if (error_icon) {
    fl_alert("%s", text ? text : "");
  } else {
    fl_message("%s", text ? text : "");
  }
}

}  // namespace zemlo99
