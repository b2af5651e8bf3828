// run_program_win32.cpp - RunProgram with CreateProcessA: the arguments joined into
// one command line the C runtime splits back (process_win32.h), standard output and
// error on two pipes (error read by a second thread), standard input from NUL.
#include <windows.h>

#include <thread>

#include "process_win32.h"
#include "run_program.h"

// Starts a child process, collects its output and waits for it to finish. With a capture, this
// thread reads standard output while a helper thread reads standard error, each writing to its own
// field of the capture, and the two meet at the join before the process is waited for. Without
// one, the child gets inheritable copies of the caller's handles.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& cwd,
                      ProgramCapture* capture) {
  ProgramRun run;
  if (argv.empty()) {
    run.error = "no program named";
    return run;
  }
  std::string command = CommandLine(argv);

  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE out_read = nullptr, out_write = nullptr, err_read = nullptr, err_write = nullptr;
  if (capture) {
    if (!CreatePipe(&out_read, &out_write, &inherit, 0) ||
        !CreatePipe(&err_read, &err_write, &inherit, 0)) {
      run.error = "cannot make a pipe: " + SystemMessage(GetLastError());
      CloseIfOpen(&out_read), CloseIfOpen(&out_write), CloseIfOpen(&err_read);
      return run;
    }
    // The pipes were created with both ends inheritable; the child should receive only the write
    // ends, so the read ends are taken out of inheritance.
    SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(err_read, HANDLE_FLAG_INHERIT, 0);
  } else {
    out_write = InheritableCopy(STD_OUTPUT_HANDLE);
    err_write = InheritableCopy(STD_ERROR_HANDLE);
  }
  HANDLE nul = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           OPEN_EXISTING, 0, nullptr);
  DWORD why = 0;
  const HANDLE process = StartProcess(command, cwd, nul, out_write, err_write, &why);
  if (process == nullptr) {
    CloseIfOpen(&out_read), CloseIfOpen(&err_read);
    run.error = SystemMessage(why);
    return run;
  }
  run.started = true;

  if (capture) {
    // ReadFile blocks on one pipe at a time. Without this thread, a child filling the error pipe
    // would wait for us while we waited for its standard output.
    std::thread errors([&] {
      char buffer[4096];
      DWORD n = 0;
      while (ReadFile(err_read, buffer, sizeof buffer, &n, nullptr) && n > 0)
        AppendKeepingEnd(&capture->err, buffer, n, capture->err_keep);
    });
    char buffer[1 << 16];
    DWORD n = 0;
    while (ReadFile(out_read, buffer, sizeof buffer, &n, nullptr) && n > 0) {
      if (!capture->on_output) {
        capture->out.append(buffer, n);
      } else if (!capture->on_output(reinterpret_cast<const uint8_t*>(buffer), n)) {
        TerminateProcess(process, 1);
        run.stopped = true;
        break;
      }
    }
    CloseIfOpen(&out_read);
    // The thread uses err_read and capture->err, so it must finish before the handle is closed or
    // the caller sees the text.
    errors.join();
    CloseIfOpen(&err_read);
  }
  WaitForSingleObject(process, INFINITE);
  DWORD code = 0;
  // A stopped run keeps exit_code at -1, not the 1 given to TerminateProcess.
  if (!run.stopped && GetExitCodeProcess(process, &code)) run.exit_code = int(code);
  CloseHandle(process);
  return run;
}
