// invitation_text.cpp - splitting the invitation file into styled lines.
#include "invitation_text.h"

#include "utf8.h"

namespace {

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t");
  // Substr would throw on npos, so blank input leaves here; past this point the second search is
  // sure to find something.
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(" \t");
  return s.substr(first, last + 1 - first);
}

bool IsDivider(std::string_view s) {
  // The length test also keeps out the empty string, for which the search finds nothing either.
  // Two dashes stay running text.
  return s.size() >= 3 && s.find_first_not_of('-') == std::string_view::npos;
}

bool ValidUtf8(std::string_view s) {
  size_t at = 0;
  char32_t c;
  while (at < s.size())
    if (!NextCodePoint(s, &at, &c)) return false;
  return true;
}

}  // namespace

bool ParseInvitation(std::string_view file, InvitationText* out, std::string* error) {
  out->texts.clear();
  out->lines.clear();
  if (file.starts_with("\xEF\xBB\xBF")) file.remove_prefix(3);
  size_t number = 0;
  while (!file.empty()) {
    ++number;
    const size_t end = file.find('\n');
    std::string_view raw = file.substr(0, end);
    // Drops the newline with the line, so a newline at the end of the file adds no extra blank
    // line.
    file.remove_prefix(end == std::string_view::npos ? file.size() : end + 1);
    if (raw.ends_with('\r')) raw.remove_suffix(1);
    if (!ValidUtf8(raw)) {
      *error = "line " + std::to_string(number) + " is not UTF-8";
      return false;
    }
    // The cast matters where char is signed: bytes of multi-byte letters would be negative there
    // and count as control characters.
    for (char c : raw)
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
        *error = "line " + std::to_string(number) + " holds a control character";
        return false;
      }
    std::string_view line = Trim(raw);
    InviteStyle style = InviteStyle::Paragraph;
    if (line.empty()) {
      style = InviteStyle::Gap;
    } else if (IsDivider(line)) {
      // The order of tests counts only after trimming: a lone "#" has lost its space and becomes a
      // paragraph.
      style = InviteStyle::Rule, line = {};
    } else if (line.starts_with("# ")) {
      style = InviteStyle::Title, line = Trim(line.substr(2));
    } else if (line.starts_with("## ")) {
      style = InviteStyle::Heading, line = Trim(line.substr(3));
    } else if (line.starts_with("- ")) {
      style = InviteStyle::Item, line = Trim(line.substr(2));
    }
    // A deque keeps its elements in place as it grows. In a vector, moving short strings would
    // leave earlier lines' views dangling.
    std::string& text = out->texts.emplace_back(line);
    for (char& c : text)
      if (c == '\t') c = ' ';
    out->lines.push_back({style, text});
  }
  return true;
}

std::string_view FirstTitle(const std::vector<InviteLine>& lines) {
  for (const InviteLine& line : lines)
    if (line.style == InviteStyle::Title) return line.text;
  return {};
}
