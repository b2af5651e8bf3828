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
/// @file
/// The log hook: the one way the libraries print, through a hook the program sets.
#pragma once

#include <cstddef>

namespace zemlo99 {

/// Where a text belongs.
enum class LogLevel {
  Trace,  ///< What a program prints on standard output: progress, notes, the debug screen's echo.
  Error,  ///< What a program prints on standard error: what went wrong.
};

/// Receives everything the libraries print. text points at length bytes; it may
/// hold zero bytes and need not end in one, and it is valid during the call only.
/// user is the pointer given to SetLogHook. Called on the thread that logs.
using LogHook = void (*)(LogLevel level, const char* text, size_t length, void* user);

/// Sends every text the libraries print to hook, with user beside it; null
/// restores the default (Trace to standard output, flushed at once; Error to
/// standard error). Process-wide and not synchronised: set it before the work
/// starts, never while another thread may log.
void SetLogHook(LogHook hook, void* user);
/// Stores the hook in place and its user pointer in *hook and *user (the default
/// hook when none was set, never null), so that a hook can pass text on to it.
void GetLogHook(LogHook* hook, void** user);

/// Passes the zero-terminated text to the hook at level, exactly as given (no
/// newline is added).
void LogText(LogLevel level, const char* text);
/// Passes the length bytes at text to the hook at level, zero bytes included.
void LogBytes(LogLevel level, const char* text, size_t length);
/// Formats as printf does and passes the result to the hook at level, of any
/// length and with nothing added; a format that fails passes nothing.
#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
void LogFormat(LogLevel level, const char* format, ...);

}  // namespace zemlo99
