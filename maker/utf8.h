// utf8.h - stepping through UTF-8 text one code point at a time.
//
//   size_t at = 0;
//   char32_t c;
//   while (at < text.size()) {
//     if (!NextCodePoint(text, &at, &c)) ...   // not UTF-8 at byte `at`
//   }
//
// Strict: overlong forms, surrogates, values past U+10FFFF and cut-off sequences
// are refused, so every accepted text renders as it was written.
#pragma once

#include <cstddef>
#include <string_view>

inline bool NextCodePoint(std::string_view text, size_t* at, char32_t* code_point) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(*at);
  size_t length;
  char32_t value, least;
  if (lead < 0x80)
    length = 1, value = lead, least = 0;
  else if ((lead & 0xE0) == 0xC0)
    length = 2, value = lead & 0x1F, least = 0x80;
  else if ((lead & 0xF0) == 0xE0)
    length = 3, value = lead & 0x0F, least = 0x800;
  else if ((lead & 0xF8) == 0xF0)
    length = 4, value = lead & 0x07, least = 0x10000;
  else
    return false;
  if (text.size() - *at < length) return false;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(*at + i) & 0xC0) != 0x80) return false;
    value = value << 6 | (byte(*at + i) & 0x3F);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  *at += length;
  *code_point = value;
  return true;
}
