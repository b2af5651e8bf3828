// run_program.h - runs a program from an argument vector (no shell), optionally in
// another folder, and collects its exit code and, when asked, what it printed.
//
//   ProgramCapture capture;
//   ProgramRun run = RunProgram({"ffmpeg", "-version"}, "", &capture);
//   if (!run.started) Fail("cannot run ffmpeg: " + run.error);
//   else if (run.exit_code == 0) Show(capture.out);
//   if (!RunProgramStep({"zip", "-q", "-r", "a.zip", "a"}, "work", nullptr, &error)) Fail(error);
//
// A program name without a folder is looked up on the PATH. Its standard input
// is always empty, so nothing waits for a keyboard. Without a capture the program
// shares the caller's standard output and error. Standard output and error are
// read side by side, so a talkative program never stalls on a full pipe.
//
// For tools and tests only: the intro never links this library. Errors are values:
// `started` false with the reason in `error`; nothing is printed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ProgramCapture {
  // When set, standard output comes here piece by piece instead of into `out`;
  // returning false ends the program at once (ProgramRun::stopped).
  std::function<bool(const uint8_t* bytes, size_t n)> on_output;
  std::string out;
  std::string err;
  // Keeps only the last err_keep bytes of standard error; 0 keeps all of it.
  size_t err_keep = 0;
};

struct ProgramRun {
  bool started = false;  // false: it could not be run, and `error` says why
  bool stopped = false;  // on_output ended it
  int exit_code = -1;    // its exit code; -1 when it did not exit by itself
  std::string error;
};

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& cwd,
                      ProgramCapture* capture);

// One step of a tool's work that must succeed, as a release's "zip" or "sha256sum":
// true when argv ran in `cwd` and exited with 0, else false with one line in *error
// ("cannot run zip: ..." or "zip failed"). With `out` its standard output comes back
// there (its standard error is dropped); without, both streams are the caller's.
bool RunProgramStep(const std::vector<std::string>& argv, const std::string& cwd, std::string* out,
                    std::string* error);

// Adds `bytes` to the end of `text`, keeping only its last `keep` bytes (0: all).
inline void AppendKeepingEnd(std::string* text, const char* bytes, size_t n, size_t keep) {
  text->append(bytes, n);
  if (keep != 0 && text->size() > keep) text->erase(0, text->size() - keep);
}
