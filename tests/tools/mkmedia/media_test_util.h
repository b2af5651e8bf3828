// media_test_util.h - little-endian readers and the file names shared by the media
// generator's tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "test_files.h"
#include "tool_run.h"

inline uint32_t Le16(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8; }
inline int32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                              static_cast<uint32_t>(b[at + 3]) << 24);
}
inline uint32_t Be16(const std::vector<uint8_t>& b, size_t at) { return b[at] << 8 | b[at + 1]; }

inline const std::vector<std::string> kMediaNames = {
    "loading.tga", "bg.tga", "info.tga", "1.anm", "2.anm", "3.anm", "4.anm",
    "5.anm",       "6.anm",  "7.anm",    "8.anm", "9.anm", "a.anm", "trellum.mod"};
