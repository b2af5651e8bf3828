// media_set.h - the default show: every file the intro asks for, generated in code,
// written to a folder and packed into its archive.
//
//   std::string error;
//   if (!WriteMediaSet("build/media-src", "build/intro/zemlo99.ks", &error))
//     fprintf(stderr, "%s\n", error.c_str());
//
// The output is deterministic: the same bytes on every run and every build.
#pragma once

#include <string>
#include <vector>

#include "show_archive.h"

// The files of kShowEntries (show_layout.h): the pictures, the ten animations and the
// module. False with a one-line reason on failure.
bool MakeMediaSet(std::vector<ShowFile>* files, std::string* error);

// Writes the files into folder (created if missing) and, unless `archive` is empty,
// packs them into that archive with WriteShowArchive, replacing it.
bool WriteMediaSet(const std::string& folder, const std::string& archive, std::string* error);
