// media_set.h - every file the intro asks for, generated in code and written to a folder.
//
//   std::string error;
//   if (!WriteMediaSet("build/media-src", &error)) fprintf(stderr, "%s\n", error.c_str());
//
// The output is deterministic: the same bytes on every run and every build.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes loading.tga, bg.tga, info.tga, 1.anm … 9.anm, a.anm and trellum.mod into
// folder (created if missing). False with a one-line reason on failure.
bool WriteMediaSet(const std::string& folder, std::string* error);
