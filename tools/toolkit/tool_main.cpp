// tool_main.cpp - the tools' front door: set-up, the parser's outcomes, the body's
// result as one line and an exit code.
#include "tool_main.h"

#include <cstdio>

namespace {

// Options are "-x" and "--x" only, in the subcommands too (each took its parent's
// setting when it was added).
void NoWindowsStyleOptions(CLI::App* app) {
  app->allow_windows_style_options(false);
  for (CLI::App* sub : app->get_subcommands([](CLI::App*) { return true; }))
    NoWindowsStyleOptions(sub);
}

// One line: breaks become spaces, and none are left at the end.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

constexpr char kExitCodes[] = "Exit status: 0 done, 1 failed, 2 usage error.";

// "kistel: x.ks: no such archive\n"; "" for a result that is done.
std::string ErrorLine(const std::string& name, const ToolResult& result) {
  if (result.Ok()) return "";
  std::string line = name + ": " + OneLine(result.reason);
  if (result.exit == ToolExit::kUsage) line += " (see " + name + " --help)";
  return line + "\n";
}

}  // namespace

int ToolMain(const std::string& name, CLI::App& app, int argc, char** argv,
             const std::function<ToolResult()>& body) {
  ToolSetUp();
  app.name(name);
  NoWindowsStyleOptions(&app);
  const std::string footer = app.get_footer();
  app.footer(footer.empty() ? kExitCodes : footer + "\n\n" + kExitCodes);

  ToolResult result;
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    std::fputs(app.help("", CLI::AppFormatMode::All).c_str(), stdout);
    return 0;
  } catch (const CLI::ParseError& e) {
    result = ToolUsage(e.what());
  }
  if (result.Ok()) result = body();
  std::fflush(stdout);
  const std::string line = ErrorLine(name, result);
  if (!line.empty()) std::fputs(line.c_str(), stderr);
  return static_cast<int>(result.exit);
}
