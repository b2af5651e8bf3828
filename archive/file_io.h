// file_io.h - positioned reads and writes on a file descriptor, for the archive.
//
//   UniqueFd fd(open(path, O_RDONLY));
//   if (ReadAt(fd.get(), buf, n, offset) != n) ...   // short: end of file or error
//
// Every call names its own file offset, so no operation depends on where an
// earlier one left the file position. Results are byte counts or bools.
#pragma once

#include <fcntl.h>

#include <cstddef>
#include <cstdint>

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
