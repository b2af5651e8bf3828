// demo_options.h - platform-demo's command line, read apart from the platform layer:
// CLI11 brings <windows.h> in on Windows, whose names would clash with the dialog API's.
//
//   DemoOptions options;
//   if (const int exit_code = ReadDemoOptions(argc, argv, &options); exit_code >= 0)
//     return exit_code;   // --help, or a usage error already reported
#pragma once

#include <string>

struct DemoOptions {
  int frames = 0;  // 0: until a key is pressed
  bool no_dialog = false;
  std::string module_path;  // empty: the built-in tune
  bool fullscreen = false;
  bool debug_screen = false;
};

// -1 to go on; otherwise the exit code, the help or the error already printed.
int ReadDemoOptions(int argc, char** argv, DemoOptions* options);
