// release_name.cpp - folding a heading to ASCII letters, digits and dashes.
#include "release_name.h"

#include <cctype>

#include "invitation_text.h"
#include "utf8.h"

namespace {

// Latin letters beyond ASCII, spelt in ASCII (both cases).
const struct {
  // UTF-8, compared by whole code points and not by bytes.
  const char* letters;
  const char* ascii;
} kSpellings[] = {
    {"àáâãäåāăąÀÁÂÃÄÅĀĂĄ", "a"},
    {"æÆ", "ae"},
    {"çćĉċčÇĆĈĊČ", "c"},
    {"ďđðĎĐÐ", "d"},
    {"èéêëēĕėęěÈÉÊËĒĔĖĘĚ", "e"},
    {"ĝğġģĜĞĠĢ", "g"},
    {"ĥħĤĦ", "h"},
    {"ìíîïĩīĭįıÌÍÎÏĨĪĬĮİ", "i"},
    {"ĵĴ", "j"},
    {"ķĶ", "k"},
    {"ĺļľŀłĹĻĽĿŁ", "l"},
    {"ñńņňÑŃŅŇ", "n"},
    {"òóôõöøōŏőÒÓÔÕÖØŌŎŐ", "o"},
    {"œŒ", "oe"},
    {"ŕŗřŔŖŘ", "r"},
    {"śŝşšŚŜŞŠ", "s"},
    {"ß", "ss"},
    {"ţťŧŢŤŦ", "t"},
    {"þÞ", "th"},
    {"ùúûüũūŭůűųÙÚÛÜŨŪŬŮŰŲ", "u"},
    {"ŵŴ", "w"},
    {"ýÿŷÝŸŶ", "y"},
    {"źżžŹŻŽ", "z"},
};

// Null when no row has the letter, which ReleaseName treats as a separator. The inner loop has no
// step of its own: NextCodePoint moves at. ASCII letters are not in the table, so the caller
// handles them first.
const char* Spell(char32_t c) {
  for (const auto& s : kSpellings) {
    const std::string_view letters = s.letters;
    char32_t letter;
    for (size_t at = 0; at < letters.size() && NextCodePoint(letters, &at, &letter);)
      if (letter == c) return s.ascii;
  }
  return nullptr;
}

}  // namespace

// Walks the heading by code point. "Blåbær 2027" gives b, l, a, b, ae, r, then the space asks for
// a dash, which is written before the 2: "blabaer-2027".
std::string ReleaseName(std::string_view heading) {
  std::string name;
  bool dash = false;
  for (size_t at = 0; at < heading.size();) {
    // A byte that does not begin a whole code point separates words, as any other sign does.
    char32_t c = 0;
    if (!NextCodePoint(heading, &at, &c)) ++at;
    std::string piece;
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
      piece = static_cast<char>(c);
    else if (c >= 'A' && c <= 'Z')
      piece = static_cast<char>(c - 'A' + 'a');
    else if (const char* spelt = Spell(c))
      piece = spelt;
    if (piece.empty()) {
      // The dash is only remembered here and written before the next piece. So signs in front
      // leave nothing, a run of them gives one dash and those at the end are dropped: "- A & B!"
      // becomes "a-b".
      dash = !name.empty();
      continue;
    }
    if (dash) name += '-';
    dash = false;
    name += piece;
  }
  return name;
}

// The length is counted in bytes. The cast matters: std::isalnum is undefined for the negative
// values a plain char can hold.
bool UsableReleaseName(std::string_view name) {
  if (name.empty() || name[0] == '.' || name.size() > 100) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
      return false;
  return true;
}

// A text that does not parse also gives an empty string, so the caller cannot tell it from one
// without a heading; the parser's reason is dropped.
std::string FirstHeading(std::string_view file) {
  InvitationText text;
  std::string error;
  if (!ParseInvitation(file, &text, &error)) return "";
  return std::string(FirstTitle(text.lines));
}
