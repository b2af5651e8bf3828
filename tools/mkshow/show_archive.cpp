// show_archive.cpp - the files are written to a scratch folder, added to a new archive
// there with their methods, and the archive is renamed to its place.
#include "show_archive.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "kistel_archive.h"

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& beside) {
  fs::path parent = fs::path(beside).parent_path();
  if (parent.empty()) parent = ".";
  std::string pattern = (parent / ".mkshow-XXXXXX").string();
  if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);
}

namespace {

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && wrote;
}

}  // namespace

bool WriteShowArchive(const std::vector<ShowFile>& files, const std::string& archive, bool replace,
                      std::string* error) {
  ScratchFolder scratch(archive);
  if (!scratch.Ok()) {
    *error = "cannot make a temporary folder beside " + archive + ": " + std::strerror(errno);
    return false;
  }
  const std::string partial = scratch.Path() + "/archive.ks";
  KistelArchive packed;
  if (!packed.Open(partial.c_str())) {
    *error = "cannot create " + partial;
    return false;
  }
  for (const ShowFile& f : files) {
    const std::string path = scratch.Path() + "/" + f.name;
    if (!WriteBytes(path, f.bytes)) {
      *error = "cannot write " + path + ": " + std::strerror(errno);
      return false;
    }
    packed.SetMethod(f.method);
    if (!packed.Add(path.c_str(), "", false)) {
      *error = "cannot add " + f.name + " to " + partial;
      return false;
    }
  }
  packed.Close();
  int renamed =
      replace ? rename(partial.c_str(), archive.c_str())
              : renameat2(AT_FDCWD, partial.c_str(), AT_FDCWD, archive.c_str(), RENAME_NOREPLACE);
  if (renamed != 0 && !replace && errno == EINVAL) {
    // A file system without the no-replace rename: a hard link fails the same way on
    // an existing name; the scratch folder's copy goes with the folder.
    renamed = link(partial.c_str(), archive.c_str());
  }
  if (renamed != 0) {
    *error = errno == EEXIST ? archive + " exists (--force replaces it)"
                             : "cannot write " + archive + ": " + std::strerror(errno);
    return false;
  }
  return true;
}
