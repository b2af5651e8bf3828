// main.cpp - plasma: the intro's front door.
//
//   plasma [ARCHIVE.ks]    # plasma.ks in the working folder by default
//
// Exit codes: 0 ended by a key (or Quit in the dialog), 1 failed, 2 wrong
// command line; a failure is one line on standard error.
#include <cstdio>
#include <cstring>

#include "intro.h"
#include "plasma_layout.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::printf("Usage: plasma [ARCHIVE.ks]\nPlays the intro from ARCHIVE.ks (default %s).\n",
                kArchiveName);
    return 0;
  }
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    std::fprintf(stderr, "plasma: usage: plasma [ARCHIVE.ks] (see plasma --help)\n");
    return 2;
  }
  const IntroResult result = RunIntro(argc == 2 ? argv[1] : kArchiveName);
  std::fflush(stdout);
  if (result.exit_code != 0) std::fprintf(stderr, "plasma: %s\n", result.reason.c_str());
  return result.exit_code;
}
