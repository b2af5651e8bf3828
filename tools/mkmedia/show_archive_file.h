// show_archive_file.h - a show's archive written to its place: mkmedia's and mkshow's.
//
//   std::string error;
//   if (!WriteShowArchive(files, "party.ks", /*replace=*/false, &error)) ...
//
// The archive is packed in memory (PackShowArchive, dated today, or SOURCE_DATE_EPOCH's
// day when that is set) and written to a
// temporary file beside the target, renamed into place as the last step, so a failure
// never leaves a half-written archive; without replace an existing file is never
// overwritten (checked again at the rename). Results are bool, with a one-line reason.
#pragma once

#include <string>
#include <vector>

#include "show_archive.h"

bool WriteShowArchive(const std::vector<ShowFile>& files, const std::string& archive, bool replace,
                      std::string* error);

// How the scratch folders (the toolkit's ScratchFolder) that the show's tools make
// beside their targets begin: ".mkshow-" and six letters.
constexpr char kScratchPrefix[] = ".mkshow-";
