// default_fonts.cpp - the fonts' paths are compiled in (CMakeLists.txt).
#include "default_fonts.h"

#include "whole_file.h"

namespace {

// Larger than any font a show sets its text in: DejaVu Sans is 740 KiB.
constexpr size_t kMaxFontBytes = size_t{32} << 20;

}  // namespace

FontFile ReadFontFile(const std::string& path) {
  FontFile font{path, {}};
  if (!ReadWholeFile(path, &font.bytes, nullptr, kMaxFontBytes)) font.bytes.clear();
  return font;
}

ShowFonts ReadDefaultFonts() {
  return {ReadFontFile(ZEMLO_FONT_SANS), ReadFontFile(ZEMLO_FONT_SANS_BOLD)};
}
