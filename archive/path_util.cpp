// path_util.cpp - separators, base and directory names, and PrintText.
#include "path_util.h"

#include "log.h"

std::string NormalizeSeparators(std::string_view path, char separator) {
  std::string result(path);
  for (char& c : result)
    if (c == '\\' || c == '/') c = separator;
  return result;
}

std::string BaseName(std::string_view path) {
  // Only '/' counts as a separator, so a path with backslashes has to go through
  // NormalizeSeparators first; "data\bg.tga" would come back whole.
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string DirName(std::string_view path) {
  const size_t slash = path.rfind('/');
  // The slash stays on, so DirName followed by BaseName gives the path back: "data/" and "bg.tga".
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

void PrintText(const uint8_t* buffer, size_t length) {
  zemlo99::LogBytes(zemlo99::LogLevel::Trace, reinterpret_cast<const char*>(buffer), length);
}

namespace zemlo99 {

bool IsPlainFileName(std::string_view name) {
  // The backslash is refused on POSIX systems too, so a name gets the same answer on every
  // platform.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace zemlo99
