// archive_error.h - why an archive operation failed, as a value and as a text.
//
//   if (!archive.Add("data/bg.tga", "", false))
//     fprintf(stderr, "cannot add bg.tga: %s\n", zemlo99::ArchiveErrorText(archive.LastError()));
//
// KistelArchive keeps the reason of its last failed call (None after a call
// that succeeded) beside the results its operations always gave: bool, -1 or
// null. The texts are short lower-case phrases that fit after "...: ".
#pragma once

#include <cerrno>

namespace zemlo99 {

enum class ArchiveError {
  None,
  NotOpen,          // the archive is closed
  NotFound,         // no entry of that name, or no such file or directory on disk
  AccessDenied,     // the file system refused to open or create a file
  IoError,          // a read, write or truncation failed part-way
  NotArchive,       // the file is not a Kistel archive (short, wrong magic or version)
  Damaged,          // the archive's directory or an entry's data does not add up
  UnknownMethod,    // an entry's Flags, or the method asked for, is none of raw, VORN, zlib
  ReadOnly,         // the archive was opened for reading only
  AlreadyPresent,   // Add: an entry of that name exists (names stay unique)
  TooLarge,         // the content or the archive would pass 2^31 - 1 bytes
  OutOfMemory,      // a buffer could not be allocated
  DoesNotCompress,  // zlib's stream does not fit in twice the file's length
  BadName,          // Extract: the entry name would leave the target directory
};

const char* ArchiveErrorText(ArchiveError error);

// The reason for the errno of a failed open().
ArchiveError ArchiveErrorFromErrno(int error_number);

}  // namespace zemlo99
