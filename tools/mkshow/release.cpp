// release.cpp - the release folder: the show maker's files, the video from
// zemlo99-capture and the sums from sha256sum, made in a scratch folder and renamed
// into place.
#include "release.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "archive_image.h"
#include "folders.h"
#include "release_files.h"
#include "run_program.h"
#include "show_archive_file.h"
#include "show_video.h"
#include "whole_file.h"

using namespace zemlo99;

namespace fs = std::filesystem;

namespace {

// Builds a release in a scratch folder beside its destination and swaps it in by rename.
// CheckReleaseDir tests the destination without changing it; MakeRelease doesn't repeat that test
// or look at the force option, so refusing a filled folder depends on the caller checking first.
// Within MakeRelease the archive is packed first, because the packaged files are made from its
// bytes and the video is recorded from its file. The checksums come last, when the other files are
// in place. This frame rate goes to both the length calculation and the recorder, so the two must
// keep sharing it.
constexpr int kVideoFps = 50;

// The players' files, read for the show maker.
bool ReadPlayers(const ReleaseOptions& o, const Players& p, ReleasePlayers* out,
                 std::string* error) {
  out->windows = o.windows;
  out->web = o.web;
  if (o.windows && !ReadWholeFile(p.windows_exe, &out->windows_exe, error)) return false;
  if (!o.web) return true;
  const fs::path from = p.web_dir;
  // The full path serves twice: to read the page here, and as the page's name handed on to the
  // maker with its contents.
  out->page_name = (from / "index.html").string();
  return ReadWholeFile(out->page_name, &out->page, error) &&
         ReadWholeFile((from / "zemlo99.js").string(), &out->script, error) &&
         ReadWholeFile((from / "zemlo99.wasm").string(), &out->wasm, error);
}

// Every file the maker made, and its folders, under work.
bool WriteReleaseFiles(const fs::path& work, const std::vector<ReleaseFile>& files,
                       std::string* error) {
  for (const ReleaseFile& f : files) {
    const fs::path path = work / f.path;
    // A trailing slash marks a folder entry, which has no bytes to write. For other entries the
    // parent folder is made first, since the file can't be created without it.
    if (!f.path.empty() && f.path.back() == '/') {
      if (!MakeFolder(path.string(), error)) return false;
    } else if (!MakeFolder(path.parent_path().string(), error) ||
               !WriteWholeFile(path.string(), f.bytes, error)) {
      return false;
    }
  }
  return true;
}

bool MakeVideo(const fs::path& work, int32_t last_inked_row, const ReleaseOptions& o,
               std::string* error) {
  char seconds[32];
  // The recorder takes its length as text, so 83.5 seconds is passed as "83.500".
  std::snprintf(seconds, sizeof seconds, "%.3f", PassSeconds(last_inked_row, kVideoFps));
  return RecordShow((work / "zemlo99.ks").string(), seconds, kVideoFps,
                    (work / (o.name + ".mp4")).string(), error);
}

bool WriteSums(const fs::path& work, std::string* error) {
  std::vector<std::string> names;
  // Names are taken relative to work, which is also the folder sha256sum runs in, so the list
  // still matches after the release folder is renamed.
  for (const auto& entry : fs::recursive_directory_iterator(work))
    if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), work).string());
  // Directory iteration has no defined order; sorting keeps the list the same from run to run.
  std::sort(names.begin(), names.end());
  // The "--" ends the options, so a release name starting with a dash is still read as a file.
  std::vector<std::string> args = {"sha256sum", "--"};
  args.insert(args.end(), names.begin(), names.end());
  std::string sums;
  if (!RunProgramStep(args, work.string(), &sums, error)) return false;
  // Written after the names were gathered, so the list has no entry for itself.
  return WriteFileAtomically((work / "SHA256SUMS").string(),
                             std::vector<uint8_t>(sums.begin(), sums.end()), true, error);
}

}  // namespace

bool CheckReleaseDir(const ReleaseOptions& o, std::string* error) {
  std::error_code ec;
  // The link itself is examined, not its target: a symbolic link to a folder is refused as not a
  // folder, even with force.
  const fs::file_status status = fs::symlink_status(o.dir, ec);
  if (!fs::exists(status)) return true;
  if (!fs::is_directory(status)) {
    *error = o.dir + " exists and is not a folder";
    return false;
  }
  // is_empty gives false on an error, so a folder that can't be read is refused as not empty.
  if (!o.force && !fs::is_empty(o.dir, ec)) {
    *error = o.dir + " exists and is not empty (--force replaces it)";
    return false;
  }
  return true;
}

bool MakeRelease(const std::vector<ShowFile>& files, int32_t last_inked_row,
                 const ReleaseOptions& o, const Players& p, std::string* error) {
  std::error_code ec;
  fs::path dir = fs::absolute(o.dir, ec).lexically_normal();
  // A trailing slash leaves an empty last component. Without this step the parent of
  // "/srv/release/" would be /srv/release itself, and the scratch folder would be made inside the
  // destination.
  if (dir.filename().empty()) dir = dir.parent_path();  // "release/"
  // ec still holds the result of fs::absolute here. MakeFolder writes its own reason, so the
  // message below is set for ec alone.
  if (ec || !MakeFolder(dir.parent_path().string(), error)) {
    if (ec) *error = "cannot find " + o.dir + ": " + ec.message();
    return false;
  }
  ScratchFolder scratch(dir.string(), kScratchPrefix);
  if (!scratch.Ok()) {
    *error = scratch.Why();
    return false;
  }
  const fs::path work = scratch.Path();
  std::vector<uint8_t> archive;
  ReleasePlayers players;
  std::vector<ReleaseFile> outputs;
  if (!PackShowArchive(files, ShowArchiveDate(), (work / "zemlo99.ks").string(), &archive, error) ||
      !ReadPlayers(o, p, &players, error) ||
      !MakeReleaseFiles(archive, o.name, o.title, players, &outputs, error) ||
      !WriteReleaseFiles(work, outputs, error))
    return false;
  if (o.video && !MakeVideo(work, last_inked_row, o, error)) return false;
  if (!WriteSums(work, error)) return false;

  // Into place: an old DIR moves into the scratch folder's place and goes with it.
  ScratchFolder old(dir.string(), kScratchPrefix);
  if (fs::exists(fs::symlink_status(dir, ec))) {
    // The second scratch folder matters only when there is something to replace, so a failure to
    // make it is ignored otherwise.
    if (!old.Ok()) {
      *error = old.Why();
      return false;
    }
    fs::rename(dir, fs::path(old.Path()) / "old", ec);
    if (ec) {
      *error = "cannot replace " + o.dir + ": " + ec.message();
      return false;
    }
  }
  // The scratch folder was made private; the release is for others to read and serve.
  const mode_t mask = umask(0);
  // The mask can be read only by setting it, so the old value goes straight back.
  umask(mask);
  // With a mask of 022 this gives 0755. It is done before the rename, so the folder appears under
  // its final name with its final permissions.
  fs::permissions(work, static_cast<fs::perms>(0777 & ~mask), ec);
  if (!ec) fs::rename(work, dir, ec);
  if (ec) {
    *error = "cannot write " + o.dir + ": " + ec.message();
    return false;
  }
  return true;
}
