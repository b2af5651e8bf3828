// main.cpp - mkmedia OUTDIR: writes the intro's pictures, animations and module.
#include <cstdio>
#include <cstring>
#include <string>

#include "media_set.h"

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::printf(
        "usage: mkmedia OUTDIR\nwrites loading.tga, bg.tga, info.tga, 1.anm ... 9.anm, a.anm and "
        "trellum.mod\n");
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkmedia OUTDIR\n");
    return 2;
  }
  std::string error;
  if (!WriteMediaSet(argv[1], &error)) {
    std::fprintf(stderr, "mkmedia: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
