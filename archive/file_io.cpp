// file_io.cpp - pread/pwrite loops that retry interrupted and partial transfers.
#include "file_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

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

#ifdef _WIN32
// Windows has no pread/pwrite: ReadFile and WriteFile at an offset given in an
// OVERLAPPED record do the same on a synchronous handle. Transfers are split
// into pieces a DWORD can count.
namespace {

OVERLAPPED At(int64_t offset) {
  OVERLAPPED at = {};
  at.Offset = DWORD(uint64_t(offset) & 0xFFFFFFFFu);
  at.OffsetHigh = DWORD(uint64_t(offset) >> 32);
  return at;
}

constexpr size_t kMaxPiece = 1u << 30;

}  // namespace

size_t ReadAt(int fd, void* buffer, size_t length, int64_t offset) {
  const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (h == INVALID_HANDLE_VALUE || offset < 0) return 0;
  size_t done = 0;
  while (done < length) {
    OVERLAPPED at = At(offset + int64_t(done));
    DWORD got = 0;
    const DWORD piece = DWORD(length - done < kMaxPiece ? length - done : kMaxPiece);
    if (!ReadFile(h, static_cast<char*>(buffer) + done, piece, &got, &at) || got == 0) break;
    done += got;
  }
  return done;
}

size_t WriteAt(int fd, const void* buffer, size_t length, int64_t offset) {
  const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (h == INVALID_HANDLE_VALUE || offset < 0) return 0;
  size_t done = 0;
  while (done < length) {
    OVERLAPPED at = At(offset + int64_t(done));
    DWORD put = 0;
    const DWORD piece = DWORD(length - done < kMaxPiece ? length - done : kMaxPiece);
    if (!WriteFile(h, static_cast<const char*>(buffer) + done, piece, &put, &at) || put == 0) break;
    done += put;
  }
  return done;
}

int64_t FileLength(int fd) {
  struct _stati64 st;
  return _fstati64(fd, &st) == 0 ? int64_t(st.st_size) : -1;
}

bool TruncateTo(int fd, int64_t length) { return _chsize_s(fd, length) == 0; }
#else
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
#endif
