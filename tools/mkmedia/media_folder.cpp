// media_folder.cpp - the show maker's default show, written file by file.
#include "media_folder.h"

#include <filesystem>

#include "default_fonts.h"
#include "media_set.h"
#include "show_archive_file.h"
#include "whole_file.h"

// Makes the whole default show in memory before the first file is written, so a missing font
// leaves the folder's files as they were. A failure while writing or packing keeps the files
// already written.
bool WriteMediaSet(const std::string& folder, const std::string& archive, std::string* error) {
  std::error_code ec;
  const std::filesystem::path dir(folder);
  std::filesystem::create_directories(dir, ec);
  // Judged by the outcome, not by ec: a folder that was already there is fine, a plain file of
  // that name is not.
  if (!std::filesystem::is_directory(dir)) {
    *error = "cannot create " + folder;
    return false;
  }
  std::vector<ShowFile> files;
  if (!MakeMediaSet(ReadDefaultFonts(), &files, error)) return false;
  for (const ShowFile& f : files) {
    if (!WriteWholeFile((dir / f.name).string(), f.bytes)) {
      *error = "cannot write " + (dir / f.name).string();
      return false;
    }
  }
  return archive.empty() || WriteShowArchive(files, archive, true, error);
}
