// whole_file_win32.cpp - the rename into place with MoveFileExA, which replaces only
// when asked.
#include <process.h>
#include <windows.h>

#include <atomic>

#include "whole_file.h"

// Supplies the Windows side of putting a finished file in place: a name suffix for partial files,
// and a move that turns the system's error code into a flag and a line of text.
std::string UniqueFileSuffix() {
  // The process id separates processes and the atomic counter separates calls within one, giving
  // for instance "4120-0" and then "4120-1".
  static std::atomic<unsigned> counter{0};
  return std::to_string(_getpid()) + "-" + std::to_string(counter++);
}

bool MoveIntoPlace(const std::string& from, const std::string& to, bool replace, std::string* error,
                   bool* already_exists) {
  if (already_exists) *already_exists = false;
  if (MoveFileExA(from.c_str(), to.c_str(), replace ? MOVEFILE_REPLACE_EXISTING : 0)) return true;
  // Read straight after the failed move, before another system call can replace it.
  const DWORD why = GetLastError();
  if (already_exists) *already_exists = why == ERROR_ALREADY_EXISTS || why == ERROR_FILE_EXISTS;
  if (error) {
    char text[512] = {};
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             why, 0, text, sizeof text, nullptr);
    while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r' || text[n - 1] == '.')) --n;
    *error = "cannot write " + to + ": " + std::string(text, n);
  }
  return false;
}
