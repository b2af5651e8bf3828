// posix_compat.h - the few POSIX calls the tests use that mingw-w64 lacks.
// Included into every test source of the Windows build (tests/CMakeLists.txt).
#pragma once

#ifdef _WIN32
// gmtime_r and localtime_r: mingw-w64's time.h has them when asked for.
#ifndef _POSIX_THREAD_SAFE_FUNCTIONS
#define _POSIX_THREAD_SAFE_FUNCTIONS 200112L
#endif
#include <direct.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <random>

// Replaces the trailing XXXXXX of pattern and makes that directory; pattern or
// nullptr, as on POSIX.
inline char* mkdtemp(char* pattern) {
  const size_t n = strlen(pattern);
  if (n < 6 || strcmp(pattern + n - 6, "XXXXXX") != 0) {
    errno = EINVAL;
    return nullptr;
  }
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 rng(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (size_t i = n - 6; i < n; ++i) pattern[i] = kChars[rng() % (sizeof kChars - 1)];
    if (_mkdir(pattern) == 0) return pattern;
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}
#endif
