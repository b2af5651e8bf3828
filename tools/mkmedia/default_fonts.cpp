// default_fonts.cpp - the fonts' paths are compiled in (CMakeLists.txt).
#include "default_fonts.h"

#include "show_media.h"
#include "whole_file.h"

FontFile ReadFontFile(const std::string& path) {
  FontFile font{path, {}};
  if (!ReadWholeFile(path, &font.bytes, nullptr, kMaxFontBytes)) font.bytes.clear();
  return font;
}

ShowFonts ReadDefaultFonts() {
  return {ReadFontFile(ZEMLO_FONT_SANS), ReadFontFile(ZEMLO_FONT_SANS_BOLD)};
}
