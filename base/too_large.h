// too_large.h - the one refusal of a file over its kind's limit, in the same words
// wherever the size is learnt first (a tool's stat, a page's File.size).
//
//   if (size > kMaxTextBytes)
//     error = FileTooLargeText("invitation.txt", "an invitation text", kMaxTextBytes);
//   // "invitation.txt is larger than 256 KiB, the most an invitation text may take"
#pragma once

#include <cstddef>
#include <string>

inline std::string FileTooLargeText(const std::string& name, const char* what, size_t max_bytes) {
  return name + " is larger than " + std::to_string(max_bytes / 1024) + " KiB, the most " + what +
         " may take";
}
