// show_place.h - which show the intro plays: the working directory's, or the
// installed one.
//
//   const ShowPlace show = ChooseShow("zemlo99.ks", "data/", InstalledShowDir());
//   const bool ready = OpenShow(show);   // FileSystemInit or FileSystemInitReadOnly
//
// A "zemlo99.ks" in the working directory is the user's own show and wins:
// it is opened (or created when missing) with "data/" beside it, as always.
// Without one, the installed show plays when its folder holds the archive:
// read only, nothing created or written there, its own "data/" as fallback.
// Without either, the working directory again: the archive is created empty
// and every file comes from "data/".
#pragma once

#include <string>

struct ShowPlace {
  std::string archive;   // path of the archive
  std::string fallback;  // folder FileLoad falls back to, ending in '/'
  bool installed = false;
};

ShowPlace ChooseShow(const char* archive_name, const char* fallback_dir,
                     const std::string& installed_dir);

// Opens GlobalArchive for the show; false when it cannot be opened.
bool OpenShow(const ShowPlace& show);

// The installed show's folder, compiled in from the install prefix; tests
// point it elsewhere (an empty text: no installed show).
const std::string& InstalledShowDir();
void SetInstalledShowDir(std::string dir);
