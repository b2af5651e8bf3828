// process_win32.h - what RunProgram and ProgramPipe share on Windows: the command
// line built from an argument vector, a system error's text, inheritable handles,
// and starting a child on three given standard handles.
// Private to the toolkit's Win32 half.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "command_line.h"

// The arguments joined into the one line the child's C runtime splits back.
inline std::string CommandLine(const std::vector<std::string>& argv) {
  std::string command;
  for (const std::string& a : argv) {
    if (!command.empty()) command += ' ';
    command += QuoteArgument(a);
  }
  return command;
}

inline std::string SystemMessage(DWORD code) {
  char text[512] = {};
  const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, code, 0, text, sizeof text, nullptr);
  std::string message(text, n);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.'))
    message.pop_back();
  return message.empty() ? "error " + std::to_string(code) : message;
}

// A handle the child may inherit: a copy of the caller's own standard handle.
inline HANDLE InheritableCopy(DWORD which) {
  HANDLE copy = nullptr;
  const HANDLE own = GetStdHandle(which);
  if (own == nullptr || own == INVALID_HANDLE_VALUE) return nullptr;
  DuplicateHandle(GetCurrentProcess(), own, GetCurrentProcess(), &copy, 0, TRUE,
                  DUPLICATE_SAME_ACCESS);
  return copy;
}

inline void CloseIfOpen(HANDLE* h) {
  if (*h != nullptr && *h != INVALID_HANDLE_VALUE) CloseHandle(*h);
  *h = nullptr;
}

// Starts COMMAND in CWD (the caller's folder when empty) with the three handles as
// its standard input, output and error, then closes the caller's copies of them.
// Returns the child's process handle, or nullptr with *why set.
inline HANDLE StartProcess(std::string command, const std::string& cwd, HANDLE in, HANDLE out,
                           HANDLE err, DWORD* why) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process = {};
  const BOOL created = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      cwd.empty() ? nullptr : cwd.c_str(), &startup, &process);
  *why = GetLastError();
  CloseIfOpen(&in), CloseIfOpen(&out), CloseIfOpen(&err);
  if (!created) return nullptr;
  CloseHandle(process.hThread);
  return process.hProcess;
}
