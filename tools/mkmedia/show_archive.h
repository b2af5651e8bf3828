// show_archive.h - packing a show's files into the archive the intro reads: the
// default show (mkmedia) and a visitor's own (mkshow) alike.
//
//   std::vector<ShowFile> files = {{"1.anm", bytes}, ...};   // every file of kShowEntries
//   std::string error;
//   if (!WriteShowArchive(files, "party.ks", /*replace=*/false, &error)) ...
//
// The show's list (kShowEntries, show_layout.h) alone decides the order of the
// entries and how each is stored; a file missing from `files`, or one the list does
// not name, is refused. The archive is built in a temporary folder beside the
// target and renamed into place as the last step, so a failure never leaves a
// half-written archive, and without replace an existing file is never overwritten
// (checked again at the rename). Results are bool, with a one-line reason in *error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ShowFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

bool WriteShowArchive(const std::vector<ShowFile>& files, const std::string& archive, bool replace,
                      std::string* error);

// How the scratch folders (the toolkit's ScratchFolder) that the show's tools make
// beside their targets begin: ".mkshow-" and six letters.
constexpr char kScratchPrefix[] = ".mkshow-";
