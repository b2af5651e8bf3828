// windows_readme.h - README.txt and LICENSES.txt of a release's Windows zip.
//
//   const std::string text = WindowsReadme("Blåbær 2027", "blabaer-2027");
//   const std::string licences = WindowsNotices();
//
// Made from the Windows intro's own README (docs/windows/README.txt, built in): its
// title, its "Running it" and "Options" sections with the intro called NAME.exe in the
// folder NAME. Bytes in, bytes out: no files, no programs.
#pragma once

#include <string>
#include <string_view>

// The README for the given title (the name when empty) and name, in Windows line ends.
std::string WindowsReadme(std::string_view title, std::string_view name);

// The licences of the software the zip holds (the intro's libraries and runtimes), made
// from packaging/copyright by the build, in Windows line ends.
std::string WindowsNotices();
