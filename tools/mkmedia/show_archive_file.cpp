// show_archive_file.cpp - packed by the show maker, written beside the target and
// renamed into place.
#include "show_archive_file.h"

#include <cstdlib>
#include <ctime>

#include "archive_image.h"
#include "folders.h"
#include "whole_file.h"

namespace {

// The archive's date: SOURCE_DATE_EPOCH's day when it is set (the reproducible-builds
// convention, so that a build or a test can compare archives), else today's.
DateStamp ArchiveDate() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (!epoch || !*epoch) return zemlo99::TodayUtc();
  char* end = nullptr;
  const long long seconds = std::strtoll(epoch, &end, 10);
  std::tm utc{};
  const std::time_t t = static_cast<std::time_t>(seconds);
  if (*end != '\0' || seconds < 0 || !gmtime_r(&t, &utc)) return zemlo99::TodayUtc();
  return DateStamp{uint16_t(utc.tm_year + 1900), uint8_t(utc.tm_mon), uint8_t(utc.tm_mday)};
}

}  // namespace

bool WriteShowArchive(const std::vector<ShowFile>& files, const std::string& archive, bool replace,
                      std::string* error) {
  std::vector<uint8_t> bytes;
  if (!PackShowArchive(files, ArchiveDate(), archive, &bytes, error)) return false;
  ScratchFolder scratch(archive, kScratchPrefix);
  if (!scratch.Ok()) {
    *error = scratch.Why();
    return false;
  }
  const std::string partial = scratch.Path() + "/archive.ks";
  if (!WriteWholeFile(partial, bytes, error)) return false;
  bool exists = false;
  if (!MoveIntoPlace(partial, archive, replace, error, &exists)) {
    if (exists) *error = archive + " exists (--force replaces it)";
    return false;
  }
  return true;
}
