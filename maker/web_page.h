// web_page.h - the browser player's page for one show: its title, and the one-file
// page that carries the program and the show inside it.
//
//   page = WithTitle(page, "Blåbær 2027");           // <title>Blåbær 2027</title>
//   std::string one;
//   if (!OneFilePage(page, script, wasm, show, &one)) ...   // not the page we know
//
// Bytes in, bytes out: no files, no programs.
#pragma once

#include <string>
#include <string_view>

std::string Base64(const std::string& bytes);
// &, <, > and " as entities.
std::string HtmlEscape(std::string_view s);
// The page with its "<title>Zemlo 99</title>" set to the given title (escaped);
// unchanged when the title is empty or the page has no such tag.
std::string WithTitle(std::string page, const std::string& title);
// The page with the program inline (its "</script" escaped) and the program and the
// show as base64 in window.zemlo99Embedded, which the page reads instead of fetching,
// so that it plays from file:// where nothing can be fetched. False when the page
// lacks the script tags this is made for.
bool OneFilePage(std::string page, std::string script, const std::string& wasm,
                 const std::string& show, std::string* out);
