// release.cpp - the release folder: the outputs made in a scratch folder with zip,
// zemlo99-capture and sha256sum, then renamed into place.
#include "release.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "folders.h"
#include "run_program.h"
#include "show_archive.h"
#include "show_video.h"
#include "web_page.h"
#include "whole_file.h"
#include "windows_readme.h"

namespace fs = std::filesystem;

namespace {

constexpr int kVideoFps = 50;

bool WriteAll(const fs::path& path, const std::string& bytes, std::string* error) {
  return WriteWholeFile(path.string(), bytes.data(), bytes.size(), error);
}

bool MakeWindowsZip(const fs::path& work, const ReleaseOptions& o, const Players& p,
                    std::string* error) {
  const fs::path stage = work / ".windows", folder = stage / o.name;
  if (!MakeFolder((folder / "data").string(), error) ||
      !CopyWholeFile(p.windows_exe, (folder / (o.name + ".exe")).string(), error) ||
      !CopyWholeFile((work / "zemlo99.ks").string(), (folder / "zemlo99.ks").string(), error) ||
      !WriteAll(folder / "README.txt", WindowsReadme(o.title, o.name), error) ||
      !WriteAll(folder / "LICENSES.txt", WindowsNotices(), error))
    return false;
  const std::string zip = "../" + o.name + "-windows.zip";
  if (!RunProgramStep({"zip", "-q", "-r", "-X", zip, o.name}, stage.string(), nullptr, error))
    return false;
  std::error_code ec;
  fs::remove_all(stage, ec);
  return true;
}

bool MakeWeb(const fs::path& work, const ReleaseOptions& o, const Players& p, std::string* error) {
  const fs::path site = work / (o.name + "-web"), from = p.web_dir;
  std::string page, script, wasm, show;
  if (!ReadWholeFile((from / "index.html").string(), &page, error) ||
      !ReadWholeFile((from / "zemlo99.js").string(), &script, error) ||
      !ReadWholeFile((from / "zemlo99.wasm").string(), &wasm, error) ||
      !ReadWholeFile((work / "zemlo99.ks").string(), &show, error))
    return false;
  page = WithTitle(page, o.title);
  if (!MakeFolder((site / "data").string(), error) || !WriteAll(site / "index.html", page, error) ||
      !CopyWholeFile((from / "zemlo99.js").string(), (site / "zemlo99.js").string(), error) ||
      !CopyWholeFile((from / "zemlo99.wasm").string(), (site / "zemlo99.wasm").string(), error) ||
      !CopyWholeFile((work / "zemlo99.ks").string(), (site / "zemlo99.ks").string(), error) ||
      !WriteAll(site / "data" / "files.txt", "", error))
    return false;
  if (!RunProgramStep({"zip", "-q", "-r", "-X", o.name + "-web.zip", o.name + "-web"},
                      work.string(), nullptr, error))
    return false;

  std::string one;
  if (!OneFilePage(page, script, wasm, show, &one)) {
    *error = (from / "index.html").string() + " is not the page this mkshow knows";
    return false;
  }
  return WriteAll(work / (o.name + ".html"), one, error);
}

bool MakeVideo(const fs::path& work, int32_t last_inked_row, const ReleaseOptions& o,
               std::string* error) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", PassSeconds(last_inked_row, kVideoFps));
  return RecordShow((work / "zemlo99.ks").string(), seconds, kVideoFps,
                    (work / (o.name + ".mp4")).string(), error);
}

bool WriteSums(const fs::path& work, std::string* error) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(work))
    if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), work).string());
  std::sort(names.begin(), names.end());
  std::vector<std::string> args = {"sha256sum", "--"};
  args.insert(args.end(), names.begin(), names.end());
  std::string sums;
  if (!RunProgramStep(args, work.string(), &sums, error)) return false;
  return WriteFileAtomically((work / "SHA256SUMS").string(),
                             std::vector<uint8_t>(sums.begin(), sums.end()), true, error);
}

}  // namespace

bool CheckReleaseDir(const ReleaseOptions& o, std::string* error) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(o.dir, ec);
  if (!fs::exists(status)) return true;
  if (!fs::is_directory(status)) {
    *error = o.dir + " exists and is not a folder";
    return false;
  }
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
  if (dir.filename().empty()) dir = dir.parent_path();  // "release/"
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
  if (!WriteShowArchive(files, (work / "zemlo99.ks").string(), false, error)) return false;
  if (o.windows && !MakeWindowsZip(work, o, p, error)) return false;
  if (o.web && !MakeWeb(work, o, p, error)) return false;
  if (o.video && !MakeVideo(work, last_inked_row, o, error)) return false;
  if (!WriteSums(work, error)) return false;

  // Into place: an old DIR moves into the scratch folder's place and goes with it.
  ScratchFolder old(dir.string(), kScratchPrefix);
  if (fs::exists(fs::symlink_status(dir, ec))) {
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
  umask(mask);
  fs::permissions(work, static_cast<fs::perms>(0777 & ~mask), ec);
  if (!ec) fs::rename(work, dir, ec);
  if (ec) {
    *error = "cannot write " + o.dir + ": " + ec.message();
    return false;
  }
  return true;
}
