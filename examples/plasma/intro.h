// intro.h - the intro from its archive to the key that ends it, on whichever
// backend the program links: the real one (plasma) or the headless one on a
// virtual clock (plasma-capture).
//
//   IntroResult r = RunIntro("plasma.ks");
//   if (r.exit_code != 0) std::fprintf(stderr, "plasma: %s\n", r.reason.c_str());
#pragma once

#include <string>

struct IntroResult {
  int exit_code = 0;   // 0 ended by the visitor, 1 failed
  std::string reason;  // why it failed, one line
};

// Opens the archive, loads the picture and the module, shows the set-up dialog,
// then plays until a key is pressed. Never prints: what the libraries say goes
// to the debug screen.
IntroResult RunIntro(const char* archive_path);
