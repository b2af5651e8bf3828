// show_archive.h - packing a show's files into the archive the intro reads.
//
//   std::string error;
//   if (!WriteShowArchive(files, "party.ks", /*replace=*/false, &error)) ...
//
// The archive is built in a temporary folder beside the target and renamed into
// place as the last step, so a failure never leaves a half-written archive, and
// without replace an existing file is never overwritten (checked again at the
// rename). Results are bool, with a one-line reason in *error.
#pragma once

#include <string>
#include <vector>

#include "show_media.h"

bool WriteShowArchive(const std::vector<ShowFile>& files, const std::string& archive, bool replace,
                      std::string* error);

// A folder of our own beside path (".mkshow-XXXXXX"), removed with all it holds
// when the value goes away.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& beside);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  bool Ok() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};
