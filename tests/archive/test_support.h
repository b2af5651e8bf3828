// test_support.h - small fixtures for the archive tests: a scratch directory,
// files in and out, hand-made archives and sample contents.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "log.h"
#include "test_files.h"

// A fresh directory per test, removed afterwards. Path() ends with "/".
class ScratchDir : public ::testing::Test {
 protected:
  // The folder goes in the destructor, after the fixture's own members (an
  // open archive among them): Windows cannot delete a file that is still open.
  ~ScratchDir() override;
  void SetUp() override;
  std::string Path(const std::string& name = "") const { return dir_ + name; }

 private:
  std::string dir_;
};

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

// What the libraries print through the log hook (log.h) while f runs, one
// element per call; none of it reaches standard output.
struct LogCall {
  zemlo99::LogLevel level;
  std::string text;
};
std::vector<LogCall> CaptureLogCalls(const std::function<void()>& f);
// One text per call, each Error text marked "<error> ".
std::vector<std::string> LogTexts(const std::vector<LogCall>& calls);
// All texts run together.
std::string CaptureLog(const std::function<void()>& f);
// From now on everything the libraries print goes nowhere (for child processes).
void DiscardLog();
