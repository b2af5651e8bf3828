// media_test_util.h - little-endian readers and the file names shared by the media
// generator's tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "show_layout.h"
#include "test_files.h"
#include "tool_run.h"

inline uint32_t Le16(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8; }
inline int32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                              static_cast<uint32_t>(b[at + 3]) << 24);
}
inline uint32_t Be16(const std::vector<uint8_t>& b, size_t at) { return b[at] << 8 | b[at + 1]; }

// The fourteen files of the show, as its list names them.
inline const std::vector<std::string> kMediaNames = [] {
  std::vector<std::string> names;
  for (const zemlo99::ShowEntry& e : zemlo99::kShowEntries) names.push_back(e.name);
  return names;
}();
