// archive_error.cpp - the texts of the archive's failure reasons.
#include "archive_error.h"

namespace zemlo99 {

// Each case returns a string literal, so the pointer stays valid for the whole run and the caller
// must not free it. The switch has no default, which lets a compiler warn when a new enumerator
// has no text.
const char* ArchiveErrorText(ArchiveError error) {
  switch (error) {
    case ArchiveError::None:
      return "no error";
    case ArchiveError::NotOpen:
      return "archive is not open";
    case ArchiveError::NotFound:
      return "not found";
    case ArchiveError::AccessDenied:
      return "permission denied";
    case ArchiveError::IoError:
      return "read or write failed";
    case ArchiveError::NotArchive:
      return "not a Kistel archive";
    case ArchiveError::Damaged:
      return "archive is damaged";
    case ArchiveError::UnknownMethod:
      return "unknown storage method";
    case ArchiveError::ReadOnly:
      return "archive is read-only";
    case ArchiveError::AlreadyPresent:
      return "name already in the archive";
    case ArchiveError::TooLarge:
      return "too large (an archive holds at most 2^31 - 1 bytes)";
    case ArchiveError::OutOfMemory:
      return "out of memory";
    case ArchiveError::DoesNotCompress:
      return "does not compress";
    case ArchiveError::BadName:
      return "not a plain file name";
  }
  // Reached only by a value outside the enumerators, such as a cast integer, so the result is
  // never null.
  return "unknown error";
}

ArchiveError ArchiveErrorFromErrno(int error_number) {
  switch (error_number) {
    case ENOENT:
    case ENOTDIR:
      return ArchiveError::NotFound;
    case EACCES:
    case EPERM:
    // A read-only file system counts as denied access; ReadOnly stands for the archive's own open
    // mode.
    case EROFS:
      return ArchiveError::AccessDenied;
    case ENOMEM:
      return ArchiveError::OutOfMemory;
    default:
      return ArchiveError::IoError;
  }
}

}  // namespace zemlo99
