// mkshow - a whole show from an invitation text and, if wanted, your own pictures,
// module and animations:
//
//   mkshow [--background PIC] [--loading PIC] [--music MODULE] [--animation FILE]...
//          [--font TTF] [--force] [--preview SECONDS] -o ARCHIVE TEXT
//   mkshow [the same] [--name NAME] [--no-windows] [--no-web] [--no-video] --release DIR TEXT
//
// Exit codes and messages are the tools' front door's (tool_main.h): 0 done, 1 failed,
// 2 usage error; either way one line "mkshow: why" on standard error, and never a
// half-written archive.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>

#include "folders.h"
#include "log.h"
#include "preview.h"
#include "release.h"
#include "show_archive_file.h"
#include "show_sources.h"
#include "tool_main.h"

using namespace zemlo99;

namespace {

// The libraries' own output (the archive's progress dots, their error lines) would
// come between ours; mkshow reports every failure itself.
void Quiet(LogLevel, const char*, size_t, void*) {}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"mkshow: a Zemlo 99 show from your invitation text, pictures, music and animations"};
  ShowSources sources;
  std::string archive;
  ReleaseOptions release;
  bool force = false, no_windows = false, no_web = false, no_video = false;
  int preview = 0;
  app.add_option("--background", sources.background,
                 "background picture (PNG, JPEG, TGA, BMP), covers 640x480")
      ->type_name("PIC");
  app.add_option("--loading", sources.loading,
                 "loading screen picture; default: made from the background")
      ->type_name("PIC");
  app.add_option("--music", sources.music, "module libopenmpt plays; default: the default show's")
      ->type_name("MODULE");
  // One file per --animation, repeated: the option never takes the words after its own.
  app.add_option("--animation", sources.animations,
                 "video or .anm file, 1 to 10 times; slots cycle through them")
      ->type_name("FILE")
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  app.add_option("--font", sources.font, "TrueType font for the text; default DejaVu Sans")
      ->type_name("TTF");
  app.add_flag("--force", force, "replace an existing ARCHIVE or release folder");
  app.add_option("--preview", preview, "capture this many seconds to preview.mp4 beside ARCHIVE")
      ->type_name("SECONDS")
      ->check(CLI::Range(1, 3600));
  auto* out = app.add_option("-o", archive, "the archive to write")->type_name("ARCHIVE");
  auto* dir = app.add_option("--release", release.dir,
                             "write the whole release into this folder: the archive, "
                             "NAME-windows.zip, NAME-web/ and .zip, NAME.html, NAME.mp4, "
                             "SHA256SUMS")
                  ->type_name("DIR");
  out->excludes(dir);
  app.add_option("--name", release.name,
                 "the release's file names; default: the text's first heading, in ASCII")
      ->type_name("NAME");
  app.add_flag("--no-windows", no_windows, "leave the Windows zip out of the release");
  app.add_flag("--no-web", no_web, "leave the web folder, its zip and the one-file page out");
  app.add_flag("--no-video", no_video, "leave the video out of the release");
  app.add_option("TEXT", sources.text, "the invitation text (UTF-8, see the README)")->required();
  return ToolMain("mkshow", app, argc, argv, [&]() -> ToolResult {
    if (archive.empty() && release.dir.empty())
      return ToolUsage("give -o ARCHIVE or --release DIR");
    if (sources.animations.size() > static_cast<size_t>(kAnimationCount))
      return ToolUsage(std::to_string(sources.animations.size()) +
                       " animations; the show has ten slots");
    const bool releasing = !release.dir.empty();
    if (!releasing && (app.count("--name") || no_windows || no_web || no_video))
      return ToolUsage("--name, --no-windows, --no-web and --no-video go with --release");
    if (releasing && preview > 0)
      return ToolUsage("--preview goes with -o; a release has its video");
    if (app.count("--name") && !UsableReleaseName(release.name))
      return ToolUsage("--name takes letters, digits, '.', '-' and '_'");
    std::string error;
    if (releasing) {
      release.force = force;
      release.windows = !no_windows;
      release.web = !no_web;
      release.video = !no_video;
      Players players;
      // Before anything is made or written: the folder, then what the release needs.
      if (!CheckReleaseDir(release, &error) || !FindPlayers(release, &players, &error))
        return ToolFailed(error);
      SetLogHook(Quiet, nullptr);
      ShowInput input;
      std::vector<ShowFile> files;
      MadeShow made;
      if (!ReadShowSources(sources, &input, &error) || !MakeShowFiles(input, &files, &made, &error))
        return ToolFailed(error);
      release.title = made.title;
      if (release.name.empty()) release.name = ReleaseName(release.title);
      if (release.name.empty())
        return ToolFailed(sources.text +
                          " has no heading (\"# ...\") to name the release by: give --name");
      std::fflush(stdout);
      if (!MakeRelease(files, made.last_inked_row, release, players, &error))
        return ToolFailed(error);
      std::printf("%s: the release of %s\n", release.dir.c_str(), release.name.c_str());
      return ToolDone();
    }

    std::error_code ec;
    if (!force && std::filesystem::exists(std::filesystem::symlink_status(archive, ec)))
      return ToolFailed(archive + " exists (--force replaces it)");
    if (std::filesystem::is_directory(archive, ec)) return ToolFailed(archive + " is a folder");
    const std::string folder = std::filesystem::path(archive).parent_path().string();
    if (!folder.empty() && !MakeFolder(folder, &error)) return ToolFailed(error);

    SetLogHook(Quiet, nullptr);
    ShowInput input;
    std::vector<ShowFile> files;
    MadeShow made;
    if (!ReadShowSources(sources, &input, &error) || !MakeShowFiles(input, &files, &made, &error))
      return ToolFailed(error);
    if (!WriteShowArchive(files, archive, force, &error)) return ToolFailed(error);
    std::printf("%s: %zu files\n", archive.c_str(), files.size());
    std::fflush(stdout);  // before the capture's own lines
    if (preview > 0) {
      if (!CapturePreview(archive, preview, &error)) return ToolFailed(error);
      std::printf("%s: preview.mp4 beside it\n", archive.c_str());
    }
    return ToolDone();
  });
}
