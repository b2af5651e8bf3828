// demo_options.cpp - platform-demo's command line, with CLI11.
#include "demo_options.h"

#include <CLI/CLI.hpp>

// Binds each option to a field of the caller's struct, so an option left out keeps the default
// already there, then turns the parse into an exit code or -1.
int ReadDemoOptions(int argc, char** argv, DemoOptions* options) {
  CLI::App app{"Shows the platform layer at work: dialog, console, music, debug screen."};
  app.add_option("--frames", options->frames, "Frames to show; 0 runs until a key is pressed")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--module", options->module_path,
                 "A module file to play instead of the built-in tune");
  app.add_flag("--no-dialog", options->no_dialog,
               "Skip the dialog and take the options from the command line");
  app.add_flag("--fullscreen", options->fullscreen, "Full screen instead of a window");
  app.add_flag("--debug-screen", options->debug_screen, "Open the debug text screen");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help arrives here as an exception too: exit prints it and gives 0, a usage error gives a
    // positive code.
    return app.exit(e);
  }
  return -1;
}
