// file_io.cpp - positioned transfers that carry on after partial and
// interrupted ones: pread and pwrite on POSIX systems, ReadFile and WriteFile
// at an offset on Windows; and the removal of a file Open has just created.
#include "file_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

namespace zemlo99 {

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

namespace {

int64_t g_write_limit = -1;  // SetFileWriteLimit; -1: none

// The part of a write of `length` bytes at `offset` that the limit lets through.
size_t Allowed(size_t length, int64_t offset) {
  if (g_write_limit < 0) return length;
  if (offset >= g_write_limit) return 0;
  return size_t(std::min<uint64_t>(length, uint64_t(g_write_limit - offset)));
}

// Like the system's file-size limit: a file may shrink to any length, but not
// grow past the limit.
bool TruncateAllowed(int fd, int64_t length) {
  return g_write_limit < 0 || length <= g_write_limit || length <= FileLength(fd);
}

}  // namespace

void SetFileWriteLimit(int64_t limit) { g_write_limit = limit < 0 ? -1 : limit; }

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
  length = Allowed(length, offset);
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

bool TruncateTo(int fd, int64_t length) {
  return TruncateAllowed(fd, length) && _chsize_s(fd, length) == 0;
}

namespace {

struct FileId {
  DWORD volume = 0, high = 0, low = 0;
  bool operator==(const FileId&) const = default;
};

bool IdOf(HANDLE h, FileId& id) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info)) return false;
  id = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  return true;
}

}  // namespace

// msvcrt's st_ino is always 0 and its st_dev differs between fstat and stat,
// so the file is known by volume and file index. The C library opens files
// without FILE_SHARE_DELETE, so it is closed first; the name is then opened
// for deletion alone and removed through that handle only when it is still
// the same file.
bool RemoveCreatedFile(const char* path, UniqueFd& file) {
  FileId opened;
  const HANDLE h =
      file ? reinterpret_cast<HANDLE>(_get_osfhandle(file.get())) : INVALID_HANDLE_VALUE;
  const bool known = h != INVALID_HANDLE_VALUE && IdOf(h, opened);
  file.Reset();
  if (!known) return false;
  const HANDLE named = CreateFileA(path, DELETE | FILE_READ_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  FileId now;
  bool removed = false;
  if (IdOf(named, now) && now == opened) {
    FILE_DISPOSITION_INFO gone = {TRUE};
    removed = SetFileInformationByHandle(named, FileDispositionInfo, &gone, sizeof gone) != 0;
  }
  CloseHandle(named);
  return removed;
}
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
  length = Allowed(length, offset);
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
  if (!TruncateAllowed(fd, length)) return false;
  while (ftruncate(fd, off_t(length)) != 0)
    if (errno != EINTR) return false;
  return true;
}

bool RemoveCreatedFile(const char* path, UniqueFd& file) {
  struct stat opened, named;
  const bool same = file && fstat(file.get(), &opened) == 0 && stat(path, &named) == 0 &&
                    opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
  const bool removed = same && unlink(path) == 0;
  file.Reset();
  return removed;
}
#endif

}  // namespace zemlo99
