// write_intro_media.cpp - writes the test media's archive into a folder, for
// runs of the real program: write_intro_media DIR
#include <cstdio>
#include <string>

#include "intro_fixtures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_intro_media DIR\n");
    return 2;
  }
  WriteArchive(std::string(argv[1]) + "/zemlo99.ks", IntroMedia());
  return 0;
}
