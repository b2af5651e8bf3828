// archive_image.h - a whole archive made in memory, byte for byte what KistelArchive
// writes when the same contents are added to a new archive one by one.
//
//   const ArchiveMember members[] = {{"1.anm", anm_bytes, MethodVorn},
//                                    {"trellum.mod", mod_bytes, MethodZlib}};
//   std::vector<uint8_t> image;
//   if (PackArchiveImage(members, TodayUtc(), &image) != ArchiveError::None) ...
//
// Entries are stored in the order given, with an empty Extra, by the member's method
// (no raw fallback when packing makes a content larger). No files, no log output.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "archive_error.h"
#include "archive_format.h"

namespace zemlo99 {

struct ArchiveMember {
  std::string name;                // stored as given: a base name without separators
  std::span<const uint8_t> bytes;  // the content
  int32_t method = MethodRaw;      // MethodRaw, MethodVorn or MethodZlib
};

// Today's date in UTC, as a new archive's header carries it.
DateStamp TodayUtc();

// The archive's bytes in *image; UnknownMethod, AlreadyPresent (a repeated name),
// TooLarge or OutOfMemory otherwise, and *image is then empty.
ArchiveError PackArchiveImage(std::span<const ArchiveMember> members, DateStamp date,
                              std::vector<uint8_t>* image);

}  // namespace zemlo99
