// web_page.cpp - base64, HTML escapes and the page with everything inside.
#include "web_page.h"

#include <cstdint>
#include <utility>

// Builds the text that goes into the player's page. Base64 turns arbitrary bytes into characters
// that fit a script string, and HtmlEscape makes a title fit for markup. WithTitle and OneFilePage
// find fixed tags by exact text and edit a page taken by value, so no state is kept between calls.
std::string Base64(const std::string& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t v = uint32_t{static_cast<unsigned char>(bytes[i])} << 16 |
                       uint32_t{static_cast<unsigned char>(bytes[i + 1])} << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int k = 18; k >= 0; k -= 6) out += kDigits[v >> k & 63];
  }
  // One or two bytes are left over: the missing bits count as zero and '=' fills up to four
  // characters, so "M" gives "TQ==" and "Ma" gives "TWE=".
  if (i < bytes.size()) {
    uint32_t v = uint32_t{static_cast<unsigned char>(bytes[i])} << 16;
    if (i + 1 < bytes.size()) v |= uint32_t{static_cast<unsigned char>(bytes[i + 1])} << 8;
    out += kDigits[v >> 18 & 63];
    out += kDigits[v >> 12 & 63];
    out += i + 1 < bytes.size() ? kDigits[v >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::string HtmlEscape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string WithTitle(std::string page, const std::string& title) {
  const std::string tag = "<title>Zemlo 99</title>";
  const size_t at = page.find(tag);
  if (at != std::string::npos && !title.empty())
    page.replace(at, tag.size(), "<title>" + HtmlEscape(title) + "</title>");
  return page;
}

bool OneFilePage(std::string page, std::string script, const std::string& wasm,
                 const std::string& show, std::string* out) {
  const std::string src = "<script src=\"zemlo99.js\"></script>";
  const size_t script_at = page.find(src), first_script = page.find("<script>");
  if (script_at == std::string::npos || first_script == std::string::npos) return false;
  // An HTML parser ends an inline script at this text even inside a string literal, while the
  // backslash changes nothing in a JavaScript string.
  for (size_t at = 0; (at = script.find("</script", at)) != std::string::npos; at += 9)
    script.replace(at, 8, "<\\/script");
  // Both positions were found before any edit, so the later one is changed first; this relies on
  // the first inline script standing before the zemlo99.js tag.
  page.replace(script_at, src.size(), "<script>\n" + script + "\n</script>");
  // Inserted ahead of the first inline script, so the data is set when that one runs.
  page.insert(first_script, "<script>window.zemlo99Embedded = {wasm: \"" + Base64(wasm) +
                                "\", show: \"" + Base64(show) + "\"};</script>\n");
  *out = std::move(page);
  return true;
}
