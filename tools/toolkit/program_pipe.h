// program_pipe.h - a program fed through a pipe on its standard input, as an
// encoder is fed frames while they are made.
//
//   ProgramPipe encoder;
//   std::string error;
//   if (!encoder.Start({"ffmpeg", "-i", "pipe:0", "out.mkv"}, "log.txt", &error)) Fail(error);
//   encoder.Write(frame, bytes);        // false once the program has gone
//   if (encoder.Finish() != 0) ...      // closes the pipe, waits; its exit code
//
// The program is found on the PATH when named without a folder, and run from an
// argument vector, never a shell. Its standard error goes to the file given
// (created or emptied; "" leaves it the caller's), its standard output stays the
// caller's. Writing to a program that has ended fails, it never ends the caller.
// The POSIX and Win32 halves are files of their own.
//
// For tools and tests only: the intro never links this library. Errors are values:
// false or -1, with the reason in `error` where one is asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ProgramPipe {
 public:
  ProgramPipe() = default;
  ProgramPipe(const ProgramPipe&) = delete;
  ProgramPipe& operator=(const ProgramPipe&) = delete;
  ~ProgramPipe() { Finish(); }

  bool Start(const std::vector<std::string>& argv, const std::string& err_file, std::string* error);
  bool Write(const void* data, size_t bytes);
  // Closes the pipe and waits for the program: its exit code, or -1 when it was
  // never started or did not exit by itself. Only the first call waits.
  int Finish();
  bool Started() const { return process_ != -1; }

 private:
  intptr_t process_ = -1;  // the process id (POSIX) or handle (Windows)
  intptr_t input_ = -1;    // the pipe's end we write: a descriptor or a handle
};
