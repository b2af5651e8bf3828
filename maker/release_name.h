// release_name.h - a release's file names from the invitation's heading.
//
//   std::string name = ReleaseName("Blåbær 2027");    // "blabaer-2027"
//   std::string title = FirstHeading(file_bytes);     // "Blåbær 2027"
//
// Bytes in, bytes out: no files, no programs.
#pragma once

#include <string>
#include <string_view>

// A heading folded to a file name: lower-case ASCII letters and digits, other
// letters spelt in ASCII ("å" "a", "æ" "ae", "ß" "ss"), anything else one dash.
// Empty when nothing is left.
std::string ReleaseName(std::string_view heading);
// The first heading of an invitation text file ("# ..." line), or empty.
std::string FirstHeading(std::string_view text);
// Whether a name given for the release can be its file names: letters, digits, '.',
// '-' and '_', at most 100, not starting with '.'.
bool UsableReleaseName(std::string_view name);
