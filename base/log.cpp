// log.cpp - the log hook and its default, standard output and standard error.
#include "log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace zemlo99 {

namespace {

void DefaultHook(LogLevel level, const char* text, size_t length, void*) {
  std::FILE* stream = level == LogLevel::Trace ? stdout : stderr;
  std::fwrite(text, 1, length, stream);
  std::fflush(stream);
}

// Never null, since SetLogHook puts DefaultHook in place of a null hook; LogBytes therefore calls
// it unchecked.
LogHook g_hook = DefaultHook;
void* g_user = nullptr;

}  // namespace

void SetLogHook(LogHook hook, void* user) {
  g_hook = hook ? hook : DefaultHook;
  g_user = hook ? user : nullptr;
}

void GetLogHook(LogHook* hook, void** user) {
  *hook = g_hook;
  *user = g_user;
}

void LogBytes(LogLevel level, const char* text, size_t length) {
  g_hook(level, text, length, g_user);
}

void LogText(LogLevel level, const char* text) { LogBytes(level, text, std::strlen(text)); }

void LogFormat(LogLevel level, const char* format, ...) {
  char small[256];
  std::va_list args;
  va_start(args, format);
  // The first vsnprintf uses up args, so a second pass over the same arguments needs its own copy,
  // ended on every path out.
  std::va_list again;
  va_copy(again, args);
  const int needed = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  // A formatting error drops the message.
  if (needed < 0) {
    va_end(again);
    return;
  }
  // needed leaves out the closing zero: 255 characters still fit in small, 256 would be cut short
  // and take the heap path.
  if (size_t(needed) < sizeof small) {
    va_end(again);
    LogBytes(level, small, size_t(needed));
    return;
  }
  // One more byte for the closing zero, which the hook's length does not count.
  std::vector<char> large(size_t(needed) + 1);
  std::vsnprintf(large.data(), large.size(), format, again);
  va_end(again);
  LogBytes(level, large.data(), size_t(needed));
}

}  // namespace zemlo99
