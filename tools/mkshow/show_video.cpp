// show_video.cpp - runs zemlo99-capture with an argument vector (no shell) in a scratch
// folder and moves its video into place.
#include "show_video.h"

#include <filesystem>
#include <vector>

#include "folders.h"
#include "program_place.h"
#include "run_program.h"
#include "show_archive_file.h"
#include "whole_file.h"

using namespace zemlo99;

namespace fs = std::filesystem;

// Turns a finished show into a video by letting the capture program work inside a scratch folder.
// Both paths are made absolute, the archive is linked in under the fixed name, and the child
// writes there under the target's own file name. Only a successful run reaches the final move, and
// the scratch folder goes on every return.
bool RecordShow(const std::string& archive, const std::string& seconds, int fps,
                const std::string& video, std::string* error) {
  std::error_code ec;
  // A relative link target would be looked up from the scratch folder, not from the caller's
  // folder.
  const fs::path show = fs::absolute(archive, ec);
  const fs::path target = ec ? fs::path() : fs::absolute(video, ec);
  ScratchFolder scratch(target.string(), kScratchPrefix);
  if (ec || !scratch.Ok()) {
    *error =
        ec ? "cannot make a temporary folder beside " + video + ": " + ec.message() : scratch.Why();
    return false;
  }
  const fs::path link = fs::path(scratch.Path()) / "zemlo99.ks";
  fs::create_symlink(show, link, ec);
  if (ec) {
    *error = "cannot link " + archive + " into " + scratch.Path() + ": " + ec.message();
    return false;
  }
  const std::string program = ProgramBesideUs("zemlo99-capture");
  const std::string name = target.filename().string();
  std::vector<std::string> args = {program, "--seconds", seconds};
  if (fps > 0) args.insert(args.end(), {"--fps", std::to_string(fps)});
  args.insert(args.end(), {"--video", name});
  if (!RunProgramStep(args, scratch.Path(), nullptr, error)) {
    *error = program + " failed on " + archive;
    return false;
  }
  return MoveIntoPlace((fs::path(scratch.Path()) / name).string(), target.string(), true, error);
}
