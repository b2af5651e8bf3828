// show_fonts.h - the two fonts a show's text is set in, as bytes.
//
//   ShowFonts fonts;
//   fonts.regular = {"DejaVuSans.ttf", regular_bytes};   // the name is for messages only
//   fonts.bold = {"DejaVuSans-Bold.ttf", bold_bytes};
//   Picture bg = MakeBackground(fonts);
//
// Running text uses the regular font; titles, headings and the logo the bold one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FontFile {
  std::string name;  // where it came from, as messages name it
  std::vector<uint8_t> bytes;
};

struct ShowFonts {
  FontFile regular;
  FontFile bold;
};
