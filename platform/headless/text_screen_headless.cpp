// text_screen_headless.cpp - the debug screen's viewer without a display:
// nothing is drawn; TextScreenDump (shared) reads the cells instead.
#include "text_screen.h"

namespace zemlo99 {

bool TextScreenOpen(const uint8_t* cells) { return cells != nullptr; }
void TextScreenRefresh() {}
void TextScreenClose() {}

}  // namespace zemlo99
