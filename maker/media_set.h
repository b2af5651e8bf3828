// media_set.h - the default show: every file the intro asks for, generated in code.
//
//   std::vector<ShowFile> files;
//   std::string error;
//   if (!MakeMediaSet(fonts, &files, &error)) ...   // fonts: DejaVu Sans and Sans Bold
//
// The output is deterministic: the same bytes on every run and every build.
#pragma once

#include <string>
#include <vector>

#include "show_archive.h"
#include "show_fonts.h"

// The files of kShowEntries (show_layout.h): the pictures, the ten animations and the
// module. False with a one-line reason on failure.
bool MakeMediaSet(const ShowFonts& fonts, std::vector<ShowFile>* files, std::string* error);
