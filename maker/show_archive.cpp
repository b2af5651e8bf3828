// show_archive.cpp - the files checked against the show's list, then packed in its order
// with its methods.
#include "show_archive.h"

#include <algorithm>

#include "archive_image.h"
#include "show_layout.h"

using namespace zemlo99;

bool PackShowArchive(const std::vector<ShowFile>& files, DateStamp date, std::string_view label,
                     std::vector<uint8_t>* archive, std::string* error) {
  // Emptied first, so a refusal before packing leaves no archive from an earlier call.
  archive->clear();
  // Method 0 stands for a name that is not in the show's list. Without this pass an extra file
  // would be dropped silently, since the loop below only looks up listed names.
  for (const ShowFile& f : files) {
    if (ShowEntryMethod(f.name) == 0) {
      *error = f.name + " is not a file of the show";
      return false;
    }
  }
  std::vector<ArchiveMember> members;
  // Runs over the list and not over files, so the order the caller gives does not matter. If a
  // name comes twice, the first is taken.
  for (const ShowEntry& entry : kShowEntries) {
    const auto f = std::find_if(files.begin(), files.end(),
                                [&](const ShowFile& file) { return file.name == entry.name; });
    if (f == files.end()) {
      *error = std::string("no ") + entry.name + " for " + std::string(label);
      return false;
    }
    members.push_back({f->name, f->bytes, entry.method});
  }
  const ArchiveError why = PackArchiveImage(members, date, archive);
  if (why != ArchiveError::None) {
    *error = "cannot pack " + std::string(label) + ": " + ArchiveErrorText(why);
    return false;
  }
  return true;
}
