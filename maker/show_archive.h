// show_archive.h - packing a show's files into the archive the intro reads: the
// default show (mkmedia) and a visitor's own (mkshow) alike.
//
//   std::vector<ShowFile> files = {{"1.anm", bytes}, ...};   // every file of kShowEntries
//   std::vector<uint8_t> archive;
//   std::string error;
//   if (!PackShowArchive(files, TodayUtc(), "party.ks", &archive, &error)) ...
//
// The show's list (kShowEntries, show_layout.h) alone decides the order of the
// entries and how each is stored; a file missing from `files`, or one the list does
// not name, is refused. The date is the archive header's, so the same files and date
// give the same bytes. Results are bool, with a one-line reason in *error that names
// the archive by `label`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive_format.h"

struct ShowFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

bool PackShowArchive(const std::vector<ShowFile>& files, DateStamp date, std::string_view label,
                     std::vector<uint8_t>* archive, std::string* error);
