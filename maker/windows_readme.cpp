// windows_readme.cpp - the sections of the Windows README that a release's folder keeps.
#include "windows_readme.h"

#include <algorithm>

#include "windows_notices_text.h"
#include "windows_readme_text.h"

namespace {

// The sections a release's folder keeps: the rest describes the Windows build's tools.
constexpr std::string_view kReleaseSections[] = {"Running it", "Options"};

// A heading is a line underlined by a line of dashes as long as it.
bool IsHeading(std::string_view text, size_t at) {
  const size_t end = text.find('\n', at);
  if (end == std::string_view::npos || end == at) return false;
  const size_t length = end - at;
  const std::string_view rule = text.substr(end + 1, length + 1);
  return rule.size() == length + 1 && rule.back() == '\n' &&
         rule.substr(0, length).find_first_not_of('-') == std::string_view::npos;
}

// The section under a heading, the heading included, up to the next heading; empty
// when the README has no such heading.
std::string_view Section(std::string_view text, std::string_view heading) {
  size_t start = std::string_view::npos;
  for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
    if (IsHeading(text, at)) {
      if (start != std::string_view::npos) return text.substr(start, at - start);
      if (text.substr(at).starts_with(heading) && text[at + heading.size()] == '\n') start = at;
    }
    if (text.find('\n', at) == std::string_view::npos) break;
  }
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// The intro and its folder are called zemlo99 in the README; the show keeps its name.
std::string Renamed(std::string_view text, std::string_view name) {
  constexpr std::string_view kProgram = "zemlo99", kShow = "zemlo99.ks";
  std::string out;
  for (size_t at = 0;;) {
    const size_t hit = text.find(kProgram, at);
    if (hit == std::string_view::npos) return out.append(text.substr(at));
    out.append(text.substr(at, hit - at));
    out.append(text.substr(hit).starts_with(kShow) ? kProgram : name);
    at = hit + kProgram.size();
  }
}

// Notepad's line ends.
std::string WindowsLineEnds(std::string_view text) {
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

}  // namespace

std::string WindowsReadme(std::string_view title, std::string_view name) {
  if (title.empty()) title = name;
  std::string text(title);
  text += '\n';
  text.append(std::max<size_t>(3, title.size()), '=');
  text += "\n\nAn invitation intro, made with Zemlo 99.\n\n";
  for (std::string_view heading : kReleaseSections)
    text += Renamed(Section(kWindowsReadmeText, heading), name);
  while (text.ends_with("\n\n")) text.pop_back();
  return WindowsLineEnds(text);
}

std::string WindowsNotices() { return WindowsLineEnds(kWindowsNoticesText); }
