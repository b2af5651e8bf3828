// show_archive.cpp - the files are written to a scratch folder, added to a new archive
// there in the show's order with its methods, and the archive is renamed to its place.
#include "show_archive.h"

#include <algorithm>

#include "folders.h"
#include "kistel_archive.h"
#include "show_layout.h"
#include "whole_file.h"

using namespace zemlo99;

// Packs a show by walking kShowEntries, not files, so the caller's order has no effect on the
// archive. Everything is written inside the scratch folder, and the target is touched only by the
// final MoveIntoPlace.
bool WriteShowArchive(const std::vector<ShowFile>& files, const std::string& archive, bool replace,
                      std::string* error) {
  ScratchFolder scratch(archive, kScratchPrefix);
  if (!scratch.Ok()) {
    *error = scratch.Why();
    return false;
  }
  const std::string partial = scratch.Path() + "/archive.ks";
  KistelArchive packed;
  if (!packed.Open(partial.c_str())) {
    *error = "cannot create " + partial;
    return false;
  }
  // Refuses unlisted names up front; the loop below looks up listed names only and would drop an
  // extra file without a word.
  for (const ShowFile& f : files) {
    if (ShowEntryMethod(f.name) == 0) {
      *error = f.name + " is not a file of the show";
      return false;
    }
  }
  for (const ShowEntry& entry : kShowEntries) {
    // Takes the first match: of two files with the same name, the second is not packed.
    const auto f = std::find_if(files.begin(), files.end(),
                                [&](const ShowFile& file) { return file.name == entry.name; });
    if (f == files.end()) {
      *error = std::string("no ") + entry.name + " for " + archive;
      return false;
    }
    const std::string path = scratch.Path() + "/" + f->name;
    if (!WriteWholeFile(path, f->bytes, error)) return false;
    packed.SetMethod(entry.method);
    if (!packed.Add(path.c_str(), "", false)) {
      *error = "cannot add " + f->name + " to " + partial;
      return false;
    }
  }
  // The archive has to be closed before it is moved, so that nothing is written to it afterwards.
  packed.Close();
  bool exists = false;
  if (!MoveIntoPlace(partial, archive, replace, error, &exists)) {
    // Other failures keep the reason MoveIntoPlace gave.
    if (exists) *error = archive + " exists (--force replaces it)";
    return false;
  }
  return true;
}
