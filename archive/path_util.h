// path_util.h - the small path helpers of archive maintenance, and a text dump.
//
//   NormalizeSeparators("data\\bg.tga", '/')  -> "data/bg.tga"
//   BaseName("data/bg.tga")                   -> "bg.tga"   ("" for "data/")
//   DirName("data/bg.tga")                    -> "data/"    ("/" for "/x", "" for "x")
//   PrintText(bytes, n);                      // each byte to standard output as "%c"
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

std::string NormalizeSeparators(std::string_view path, char separator);
std::string BaseName(std::string_view path);
std::string DirName(std::string_view path);
void PrintText(const uint8_t* buffer, size_t length);

// True for a name that stays inside any directory it is put in: not empty, not
// "." or "..", no "/" or "\".

namespace zemlo99 {

bool IsPlainFileName(std::string_view name);

}  // namespace zemlo99
