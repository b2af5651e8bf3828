// command_line.h - one argument quoted for a Windows command line.
//
//   std::string line = QuoteArgument("C:\\My Files\\a.anm");  // "C:\My Files\a.anm"
//
// A Windows program gets its arguments as one string, which the C runtime
// splits back into argv. Quoted this way, any argument comes back as it was:
// always inside double quotes (so cmd.exe's & | < > stay literal too), a quote
// inside as \", and backslashes doubled only where a quote follows them.
#pragma once

#include <string>

inline std::string QuoteArgument(const std::string& arg) {
  std::string q = "\"";
  size_t slashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++slashes;
      continue;
    }
    q.append(c == '"' ? 2 * slashes + 1 : slashes, '\\');
    slashes = 0;
    q += c;
  }
  q.append(2 * slashes, '\\');
  return q + "\"";
}
