// tool_main.h - the one front door of our command-line tools (kistel, anmtool, mkshow,
// zemlo99-capture, mkmedia): the same set-up, the same --help, one error line, one set of exit
// codes.
//
//   int main(int argc, char** argv) {
//     CLI::App app{"kistel - create, fill, list and read Kistel archives"};
//     app.add_option("ARCHIVE", path)->required();
//     return ToolMain("kistel", app, argc, argv, [&]() -> ToolResult {
//       if (!Exists(path)) return ToolFailed(path + ": no such archive");
//       return ToolDone();
//     });
//   }
//
// The convention, every tool alike:
// - Exit codes: 0 done (--help too), 1 failed, 2 usage error: the command line was
//   wrong and nothing was done.
// - A failure or usage error is one line on standard error, "TOOL: reason"; a usage
//   error's ends in "(see TOOL --help)". A reason's line breaks (the parser's
//   messages have some) become spaces. Standard output is flushed first, so the
//   line comes after what the tool printed.
// - --help (and --help-all where a tool has it) prints the help on standard output,
//   headed "Usage: TOOL", with the exit codes at its end.
// - Options are "-x" and "--x" on every system: "/path" is a path, also on Windows.
//   There, wildcards in the arguments are expanded as a Unix shell would (frames\*.png),
//   and standard output and error are binary: an entry's bytes go out as they are and
//   lines end with \n as on Linux, so scripts and comparisons see the same output
//   everywhere.
//
// The body prints its own results on standard output and returns how it went; it
// throws nothing. Libraries under the tools never print (their log hook is the
// tool's to set).
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>

enum class ToolExit : int { kDone = 0, kFailed = 1, kUsage = 2 };

struct ToolResult {
  ToolExit exit = ToolExit::kDone;
  std::string reason;  // why it failed, without the tool's name; empty when done

  bool Ok() const { return exit == ToolExit::kDone; }
};

inline ToolResult ToolDone() { return {}; }
inline ToolResult ToolFailed(std::string reason) { return {ToolExit::kFailed, std::move(reason)}; }
inline ToolResult ToolUsage(std::string reason) { return {ToolExit::kUsage, std::move(reason)}; }

// Parses the command line into `app` and runs `body`; returns the exit code for main.
int ToolMain(const std::string& name, CLI::App& app, int argc, char** argv,
             const std::function<ToolResult()>& body);

// The system's half, before anything is read or written: standard output and error in
// binary on Windows (the wildcards are the C runtime's, switched on in the same file); nothing
// elsewhere.
void ToolSetUp();
