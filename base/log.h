// log.h - the one way the libraries print: through a hook the program sets.
//
//   static void ToFile(zemlo99::LogLevel, const char* text, size_t length, void* user) {
//     std::fwrite(text, 1, length, static_cast<FILE*>(user));
//   }
//   zemlo99::SetLogHook(ToFile, my_file);   // everything the libraries print goes to my_file
//   zemlo99::SetLogHook(nullptr, nullptr);  // back to the default
//
// The libraries (archive, media, platform, debug screen) never write to
// standard output or standard error themselves; they call LogText or
// LogFormat. Text goes to the hook exactly as given: no newline is added, and
// a progress dot is a text of its own. The default hook writes Trace text to
// standard output, flushed at once so that progress shows, and Error text to
// standard error, so a program that sets no hook prints what it always did.
//
// The hook is process-wide and not synchronised: set it before the work starts.
#pragma once

#include <cstddef>

namespace zemlo99 {

enum class LogLevel { Trace, Error };

// text points at length bytes; it may hold zero bytes and need not end in one.
using LogHook = void (*)(LogLevel level, const char* text, size_t length, void* user);

void SetLogHook(LogHook hook, void* user);
// The hook in place (the default one when none was set), to pass text on to it.
void GetLogHook(LogHook* hook, void** user);

void LogText(LogLevel level, const char* text);
void LogBytes(LogLevel level, const char* text, size_t length);
#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
void LogFormat(LogLevel level, const char* format, ...);

}  // namespace zemlo99
