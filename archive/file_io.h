// file_io.h - positioned reads and writes on a file descriptor, for the archive.
//
//   zemlo99::UniqueFd fd(open(path, O_RDWR | O_CLOEXEC));      // O_CLOEXEC: binary on Windows too
//   if (zemlo99::ReadAt(fd.get(), buf, n, offset) != n) ...   // short: end of file or error
//   if (zemlo99::WriteAt(fd.get(), buf, n, offset) != n) ...  // short: the write failed
//   zemlo99::RemoveCreatedFile(path, fd);  // closes fd; removes path if still its file
//
// Every call names its own file offset, so no operation depends on where an
// earlier one left the file position. Results are byte counts or bools.
#pragma once

#include <fcntl.h>

#include <cstddef>
#include <cstdint>

namespace zemlo99 {

#ifdef _WIN32
// Windows opens files in text mode and lets child processes inherit them unless
// told otherwise. Every open of the archive passes O_CLOEXEC, which here means
// both: binary and not inherited.
#ifndef O_CLOEXEC
#define O_CLOEXEC (_O_BINARY | _O_NOINHERIT)
#endif
#endif

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Reset(); }

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int Release();
  void Reset();

 private:
  int fd_ = -1;
};

// Bytes read (fewer only at the end of the file or on an error).
size_t ReadAt(int fd, void* buffer, size_t length, int64_t offset);
// Bytes written (fewer only on an error).
size_t WriteAt(int fd, const void* buffer, size_t length, int64_t offset);
// The file's length, or -1.
int64_t FileLength(int fd);
bool TruncateTo(int fd, int64_t length);

// Closes `file` and removes `path` if it still names the file that was open
// there (same device and inode; on Windows the same volume serial number and
// file index): a file this process has just created, never one somebody put
// in its place meanwhile. True when it was removed.
bool RemoveCreatedFile(const char* path, UniqueFd& file);

// For tests of write failures without a child process: from now on no write
// reaches at or beyond `limit` bytes of any file, as under a file-size limit
// (a write that crosses it stops there and the next one fails; truncation may
// shrink a file but not grow it past the limit). -1 lifts the limit. Not
// synchronised.
void SetFileWriteLimit(int64_t limit);

}  // namespace zemlo99
