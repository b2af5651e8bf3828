// file_system.cpp - GlobalArchive, its fallback directory, and FileLoad.
#include "file_system.h"

#include <fcntl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "debug_screen.h"

using namespace zemlo99;

KistelArchive GlobalArchive;

namespace {

// Where FileLoad looks when the archive has no readable entry; empty until
// FileSystemInit succeeds. Any length: it only ever forms a path string.
std::string FallbackDir;

constexpr size_t kLogLineSize = 128;  // longer lines are cut, never overrun

void CloseGlobalArchive() { GlobalArchive.Close(); }

const int kExitHandler = (std::atexit(CloseGlobalArchive), 0);

void LogNotInArchive(const char* name) {
  char line[kLogLineSize];
  std::snprintf(line, sizeof line, "FileLoad() - %s not found in archive, loading from %s", name,
                FallbackDir.c_str());
  DebugPrint(line);
}

void LogNotOnDisk(const char* name) {
  char line[kLogLineSize];
  std::snprintf(line, sizeof line, "FileLoad() - %s not found on disk!", name);
  DebugPrint(line);
}

// The whole disk file, or null; length is set only on success.
OwnedBuffer LoadFromDisk(const std::string& path, int32_t& length) {
  UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return nullptr;
  const int64_t size = FileLength(fd.get());
  if (size < 0 || size > kMaxArchiveSize) return nullptr;
  OwnedBuffer data = AllocateBuffer(size_t(size));
  if (!data || ReadAt(fd.get(), data.get(), size_t(size), 0) != size_t(size)) return nullptr;
  length = int32_t(size);
  return data;
}

}  // namespace

bool FileSystemInit(const char* archive_path, const char* fallback_dir) {
  (void)kExitHandler;
  if (!GlobalArchive.Open(archive_path)) return false;
  FallbackDir = fallback_dir;
  return true;
}

namespace zemlo99 {

bool FileSystemInitReadOnly(const char* archive_path, const char* fallback_dir) {
  (void)kExitHandler;
  if (!GlobalArchive.OpenReadOnly(archive_path)) return false;
  FallbackDir = fallback_dir;
  return true;
}

}  // namespace zemlo99

OwnedBuffer FileLoad(const char* name, int32_t& length) {
  size_t size = 0;
  OwnedBuffer data = GlobalArchive.Read(name, size);
  if (data && size <= size_t(kMaxArchiveSize)) {
    length = int32_t(size);
    return data;
  }
  LogNotInArchive(name);
  const std::string path = FallbackDir + name;
  int32_t disk_length = 0;
  OwnedBuffer disk = LoadFromDisk(path, disk_length);
  if (!disk) {
    LogNotOnDisk(name);
    return nullptr;
  }
  length = disk_length;
  return disk;
}
