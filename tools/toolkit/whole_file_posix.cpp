// whole_file_posix.cpp - the rename into place: rename(), or without replacing,
// renameat2's RENAME_NOREPLACE with a hard link where the file system lacks it (a link
// fails the same way on an existing name).
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "whole_file.h"

std::string UniqueFileSuffix() {
  static std::atomic<unsigned> counter{0};
  return std::to_string(getpid()) + "-" + std::to_string(counter++);
}

bool MoveIntoPlace(const std::string& from, const std::string& to, bool replace, std::string* error,
                   bool* already_exists) {
  if (already_exists) *already_exists = false;
  int moved = -1;
  if (replace) {
    moved = rename(from.c_str(), to.c_str());
  } else {
#ifdef RENAME_NOREPLACE
    moved = renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (moved != 0 && errno == EINVAL)
#endif
    {
      moved = link(from.c_str(), to.c_str());
      if (moved == 0) unlink(from.c_str());
    }
  }
  if (moved == 0) return true;
  if (already_exists) *already_exists = errno == EEXIST;
  if (error) *error = "cannot write " + to + ": " + std::strerror(errno);
  return false;
}
