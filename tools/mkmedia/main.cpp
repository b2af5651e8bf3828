// main.cpp - mkmedia [--archive ARCHIVE] OUTDIR: writes the intro's pictures,
// animations and module, and packs them into the show's archive. Exit codes and
// messages are the tools' front door's (tool_main.h).
#include <string>

#include "media_folder.h"
#include "tool_main.h"

int main(int argc, char** argv) {
  CLI::App app{
      "mkmedia: writes loading.tga, bg.tga, info.tga, 1.anm ... 9.anm, a.anm and trellum.mod "
      "into OUTDIR, and packs them into ARCHIVE"};
  std::string archive, out_dir;
  app.add_option("--archive", archive, "the show's archive to write")->type_name("ARCHIVE");
  app.add_option("OUTDIR", out_dir, "the folder for the files")->required();
  return ToolMain("mkmedia", app, argc, argv, [&]() -> ToolResult {
    if (app.count("--archive") && archive.empty()) return ToolUsage("--archive needs a file name");
    std::string error;
    if (!WriteMediaSet(out_dir, archive, &error)) return ToolFailed(error);
    return ToolDone();
  });
}
