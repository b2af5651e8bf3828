// fuzz_support.h - small helpers shared by the harnesses.
//
//   MemoryFile file;                          // an in-memory file with a path
//   file.Set(data, size);                     // its whole content
//   archive.Open(file.Path());                // opened like any file
//   ByteSource in(data, size);  in.Byte();    // takes bytes from the front, 0 when used up
//   DiscardLog();                             // what the libraries print goes nowhere
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "log.h"

// A memfd with a /proc path, so that code which opens files by name reads
// fuzz input without touching the disk.
class MemoryFile {
 public:
  MemoryFile() : fd_(memfd_create("fuzz", 0)) {
    if (fd_ < 0) std::abort();
    path_ = "/proc/self/fd/" + std::to_string(fd_);
  }
  ~MemoryFile() { close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  void Set(const uint8_t* data, size_t size) {
    if (ftruncate(fd_, 0) != 0) std::abort();
    for (size_t done = 0; done < size;) {
      const ssize_t put = pwrite(fd_, data + done, size - done, off_t(done));
      if (put <= 0) std::abort();
      done += size_t(put);
    }
  }
  const char* Path() const { return path_.c_str(); }

 private:
  int fd_;
  std::string path_;
};

// Takes parameters from the front of the input.
class ByteSource {
 public:
  ByteSource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  uint32_t Le32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(Byte()) << (8 * i);
    return v;
  }
  const uint8_t* Rest() const { return data_ + at_; }
  size_t RestSize() const { return size_ - at_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// The codec and the archive's maintenance print progress through the log hook:
// VornEncode says "Aiee" for every byte of a match of 1024 bytes or more, which
// for the long runs of fuzz_vorn_roundtrip is hundreds of thousands of lines a
// unit. Each would be a write and a flush on standard output; here it goes nowhere.
inline void DiscardLog() {
  zemlo99::SetLogHook([](zemlo99::LogLevel, const char*, size_t, void*) {}, nullptr);
}

inline uint32_t Le32At(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
