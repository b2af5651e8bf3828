// show_archive_file.cpp - packed by the show maker, written beside the target and
// renamed into place.
#include "show_archive_file.h"

#include "archive_image.h"
#include "folders.h"
#include "whole_file.h"

bool WriteShowArchive(const std::vector<ShowFile>& files, const std::string& archive, bool replace,
                      std::string* error) {
  std::vector<uint8_t> bytes;
  if (!PackShowArchive(files, zemlo99::TodayUtc(), archive, &bytes, error)) return false;
  ScratchFolder scratch(archive, kScratchPrefix);
  if (!scratch.Ok()) {
    *error = scratch.Why();
    return false;
  }
  const std::string partial = scratch.Path() + "/archive.ks";
  if (!WriteWholeFile(partial, bytes, error)) return false;
  bool exists = false;
  if (!MoveIntoPlace(partial, archive, replace, error, &exists)) {
    if (exists) *error = archive + " exists (--force replaces it)";
    return false;
  }
  return true;
}
