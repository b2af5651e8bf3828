// default_fonts.h - the show's own fonts (DejaVu Sans and Sans Bold, from
// fonts-dejavu-core), read for the show maker.
//
//   ShowFonts fonts = ReadDefaultFonts();   // a font that cannot be read comes back empty
//
// An empty font is refused by the maker in its own words ("cannot open the font PATH"),
// so no reading error is reported here.
#pragma once

#include "show_fonts.h"

ShowFonts ReadDefaultFonts();
// A font file named by a user, for both of the text's styles; empty when unreadable.
FontFile ReadFontFile(const std::string& path);
