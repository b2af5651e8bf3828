// program_pipe_win32.cpp - ProgramPipe with CreateProcessA: the child inherits the
// pipe's reading end as standard input (our writing end stays ours alone), the file
// as standard error, and our standard output.
#include <windows.h>

#include "process_win32.h"
#include "program_pipe.h"

namespace {

// Serves as the size asked for the pipe and as the largest single write. Start builds the command
// line, keeps the writing end and gives the child the other handles; Write feeds it in pieces, and
// Finish closes the pipe, then waits for the exit code.
constexpr DWORD kPipeBytes = 1u << 20;

}  // namespace

bool ProgramPipe::Start(const std::vector<std::string>& argv, const std::string& err_file,
                        std::string* error) {
  Finish();
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (argv.empty()) return fail("no program named");
  std::string command = CommandLine(argv);
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE read_end = nullptr, write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inherit, kPipeBytes))
    return fail("cannot make a pipe for " + argv[0] + ": " + SystemMessage(GetLastError()));
  // The pipe was made with both ends inheritable. A child holding the writing end would never see
  // end of file.
  SetHandleInformation(write_end, HANDLE_FLAG_INHERIT, 0);
  HANDLE err = nullptr;
  if (!err_file.empty())
    err = CreateFileA(err_file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  // An empty err_file leaves err null, so the child gets a copy of our own standard error.
  if (err == nullptr || err == INVALID_HANDLE_VALUE) err = InheritableCopy(STD_ERROR_HANDLE);
  HANDLE out = InheritableCopy(STD_OUTPUT_HANDLE);
  DWORD why = 0;
  const HANDLE process = StartProcess(command, "", read_end, out, err, &why);
  if (process == nullptr) {
    // StartProcess has already closed the other three handles, even on failure.
    CloseIfOpen(&write_end);
    return fail("cannot run " + argv[0] + ": " + SystemMessage(why));
  }
  process_ = reinterpret_cast<intptr_t>(process);
  input_ = reinterpret_cast<intptr_t>(write_end);
  return true;
}

bool ProgramPipe::Write(const void* data, size_t bytes) {
  const char* at = static_cast<const char*>(data);
  while (bytes > 0 && input_ != -1) {
    // WriteFile counts in a DWORD, so a size_t is cut down first: 2.5 MiB goes as 1, 1 and 0.5
    // when each write is taken whole.
    const DWORD chunk = bytes > kPipeBytes ? kPipeBytes : static_cast<DWORD>(bytes);
    DWORD n = 0;
    if (!WriteFile(reinterpret_cast<HANDLE>(input_), at, chunk, &n, nullptr) || n == 0)
      return false;
    at += n;
    bytes -= n;
  }
  return bytes == 0;
}

int ProgramPipe::Finish() {
  if (input_ != -1) CloseHandle(reinterpret_cast<HANDLE>(input_));
  input_ = -1;
  if (process_ == -1) return -1;
  const HANDLE process = reinterpret_cast<HANDLE>(process_);
  // Cleared before the wait, so a second call, such as the destructor's, returns -1 at once and
  // the handle is closed just once.
  process_ = -1;
  DWORD code = 0;
  const bool exited =
      WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0 && GetExitCodeProcess(process, &code);
  CloseHandle(process);
  return exited ? static_cast<int>(code) : -1;
}
