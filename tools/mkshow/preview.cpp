// preview.cpp - runs zemlo99-capture with an argument vector (no shell) in a scratch
// folder and moves its video next to the archive.
#include "preview.h"

#include <filesystem>
#include <vector>

#include "folders.h"
#include "program_place.h"
#include "run_program.h"
#include "show_archive.h"
#include "whole_file.h"

namespace fs = std::filesystem;

bool CapturePreview(const std::string& archive, int seconds, std::string* error) {
  std::error_code ec;
  const fs::path target = fs::absolute(archive, ec);
  ScratchFolder scratch(target.string(), kScratchPrefix);
  if (ec || !scratch.Ok()) {
    *error = ec ? "cannot make a temporary folder beside " + archive + ": " + ec.message()
                : scratch.Why();
    return false;
  }
  const fs::path link = fs::path(scratch.Path()) / "zemlo99.ks";
  fs::create_symlink(target, link, ec);
  if (ec) {
    *error = "cannot link " + archive + " into " + scratch.Path() + ": " + ec.message();
    return false;
  }
  const std::string program = ProgramBesideUs("zemlo99-capture");
  std::vector<std::string> args = {program, "--seconds", std::to_string(seconds), "--video",
                                   "preview.mp4"};
  if (!RunProgramStep(args, scratch.Path(), nullptr, error)) {
    *error = program + " failed on " + archive;
    return false;
  }
  const fs::path video = target.parent_path() / "preview.mp4";
  return MoveIntoPlace((fs::path(scratch.Path()) / "preview.mp4").string(), video.string(), true,
                       error);
}
