// media_folder.h - the default show written out: its files into a folder, and packed
// into its archive.
//
//   std::string error;
//   if (!WriteMediaSet("build/media-src", "build/intro/zemlo99.ks", &error))
//     fprintf(stderr, "%s\n", error.c_str());
#pragma once

#include <string>

// Writes the files into folder (created if missing) and, unless `archive` is empty,
// packs them into that archive with WriteShowArchive, replacing it.
bool WriteMediaSet(const std::string& folder, const std::string& archive, std::string* error);
