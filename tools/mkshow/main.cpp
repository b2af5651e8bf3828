// mkshow - a whole show from an invitation text and, if wanted, your own pictures,
// module and animations:
//
//   mkshow [--background PIC] [--loading PIC] [--music MODULE] [--animation FILE]...
//          [--font TTF] [--force] [--preview SECONDS] -o ARCHIVE TEXT
//
// Exit codes: 0 done, 1 failed, 2 usage error; either way one line "mkshow: why"
// on standard error, and never a half-written archive.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>

#include "log.h"
#include "preview.h"
#include "show_archive.h"
#include "show_media.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int Fail(const std::string& message) {
  std::fprintf(stderr, "mkshow: %s\n", message.c_str());
  return kExitFailure;
}

int Usage(const std::string& message) {
  std::fprintf(stderr, "mkshow: %s\n", message.c_str());
  return kExitUsage;
}

// The libraries' own output (the archive's progress dots, their error lines) would
// come between ours; mkshow reports every failure itself.
void Quiet(LogLevel, const char*, size_t, void*) {}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"mkshow: a Zemlo 99 show from your invitation text, pictures, music and animations"};
  ShowSources sources;
  std::string archive;
  bool force = false;
  int preview = 0;
  app.add_option("--background", sources.background,
                 "background picture (PNG, JPEG, TGA, BMP), covers 640x480");
  app.add_option("--loading", sources.loading,
                 "loading screen picture; default: made from the background");
  app.add_option("--music", sources.music, "module libopenmpt plays; default: the default show's");
  app.add_option("--animation", sources.animations,
                 "video or .anm file, 1 to 10 times; slots cycle through them");
  app.add_option("--font", sources.font, "TrueType font for the text; default DejaVu Sans");
  app.add_flag("--force", force, "replace an existing ARCHIVE");
  app.add_option("--preview", preview, "capture this many seconds to preview.mp4 beside ARCHIVE")
      ->check(CLI::Range(1, 3600));
  app.add_option("-o", archive, "the archive to write")->required();
  app.add_option("TEXT", sources.text, "the invitation text (UTF-8, see the README)")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    return Usage(e.what());
  }
  if (sources.animations.size() > static_cast<size_t>(kAnimationCount))
    return Usage(std::to_string(sources.animations.size()) + " animations; the show has ten slots");

  std::error_code ec;
  if (!force && std::filesystem::exists(std::filesystem::symlink_status(archive, ec)))
    return Fail(archive + " exists (--force replaces it)");
  if (std::filesystem::is_directory(archive, ec)) return Fail(archive + " is a folder");
  const std::filesystem::path folder = std::filesystem::path(archive).parent_path();
  if (!folder.empty() && !std::filesystem::create_directories(folder, ec) && ec)
    return Fail("cannot make the folder " + folder.string() + ": " + ec.message());

  SetLogHook(Quiet, nullptr);
  std::vector<ShowFile> files;
  std::string error;
  if (!MakeShowFiles(sources, &files, &error)) return Fail(error);
  if (!WriteShowArchive(files, archive, force, &error)) return Fail(error);
  std::printf("%s: %zu files\n", archive.c_str(), files.size());
  std::fflush(stdout);  // before the capture's own lines
  if (preview > 0) {
    if (!CapturePreview(archive, preview, &error)) return Fail(error);
    std::printf("%s: preview.mp4 beside it\n", archive.c_str());
  }
  return 0;
}
