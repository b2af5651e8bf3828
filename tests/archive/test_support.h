// test_support.h - small fixtures for the archive tests: a scratch directory,
// files in and out, hand-made archives and sample contents.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A fresh directory per test, removed afterwards. Path() ends with "/".
class ScratchDir : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string Path(const std::string& name = "") const { return dir_ + name; }

 private:
  std::string dir_;
};

Bytes ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const Bytes& data);
Bytes ToBytes(const std::string& text);

// Deterministic contents: uniform random bytes, and word-like text that compresses.
Bytes RandomBytes(size_t n, uint32_t seed);
Bytes TextLike(size_t n, uint32_t seed);
// Files that exist on any machine with this source tree.
std::vector<std::string> RealFiles();

// One hand-made entry; Entrysize is computed unless given.
struct RawEntry {
  std::string name;
  std::string extra;
  Bytes data;
  uint32_t original = 0;
  uint32_t flags = 2;
  int64_t entry_size = -1;
};
Bytes ArchiveHeaderBytes(int32_t count, uint32_t version = 65536);
Bytes EntryBytes(const RawEntry& e);
Bytes ArchiveBytes(const std::vector<RawEntry>& entries);

// Everything f writes to standard output.
template <typename F>
std::string CaptureStdout(F f) {
  fflush(stdout);
  ::testing::internal::CaptureStdout();
  f();
  fflush(stdout);
  return ::testing::internal::GetCapturedStdout();
}
