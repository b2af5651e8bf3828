// file_io.cpp - pread/pwrite loops that retry interrupted and partial transfers.
#include "file_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    Reset();
    fd_ = other.Release();
  }
  return *this;
}

int UniqueFd::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

void UniqueFd::Reset() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

size_t ReadAt(int fd, void* buffer, size_t length, int64_t offset) {
  size_t done = 0;
  while (done < length) {
    const ssize_t got =
        pread(fd, static_cast<char*>(buffer) + done, length - done, off_t(offset + int64_t(done)));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += size_t(got);
  }
  return done;
}

size_t WriteAt(int fd, const void* buffer, size_t length, int64_t offset) {
  size_t done = 0;
  while (done < length) {
    const ssize_t put = pwrite(fd, static_cast<const char*>(buffer) + done, length - done,
                               off_t(offset + int64_t(done)));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;
    done += size_t(put);
  }
  return done;
}

int64_t FileLength(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 ? int64_t(st.st_size) : -1;
}

bool TruncateTo(int fd, int64_t length) {
  while (ftruncate(fd, off_t(length)) != 0)
    if (errno != EINTR) return false;
  return true;
}
