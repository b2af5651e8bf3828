// main.cpp - mkmedia [--archive ARCHIVE] OUTDIR: writes the intro's pictures,
// animations and module, and packs them into the show's archive.
#include <cstdio>
#include <cstring>
#include <string>

#include "media_set.h"

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::printf(
        "usage: mkmedia [--archive ARCHIVE] OUTDIR\nwrites loading.tga, bg.tga, info.tga, "
        "1.anm ... 9.anm, a.anm and trellum.mod, and packs them into ARCHIVE\n");
    return 0;
  }
  std::string archive;
  if (argc == 4 && std::strcmp(argv[1], "--archive") == 0 && argv[2][0] != '\0') {
    archive = argv[2];
    argv += 2, argc -= 2;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkmedia [--archive ARCHIVE] OUTDIR\n");
    return 2;
  }
  std::string error;
  if (!WriteMediaSet(argv[1], archive, &error)) {
    std::fprintf(stderr, "mkmedia: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
