// mkshow_test_util.h - a scratch folder per test, running the tools, and reading what
// they wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "buffer.h"
#include "kistel_archive.h"
#include "surface.h"
#include "targa.h"
#include "test_files.h"
#include "tool_run.h"

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class ScratchTest : public ::testing::Test {
 protected:
  // Gives the full path, for a test's own file access; tools run inside dir_ can use the bare
  // name.
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  TempDir temp_;
  // Must stay below temp_: members are initialised in the order they are declared, and this one
  // reads temp_.
  fs::path dir_ = temp_.Path();
};

// Returns an empty vector if the archive is missing or does not open, or if the entry cannot be
// read. An entry of no bytes looks the same, so compare the result with known contents.
inline std::vector<uint8_t> ReadEntry(const std::string& archive, const char* name) {
  KistelArchive a;
  if (!fs::is_regular_file(archive) || !a.Open(archive.c_str())) return {};
  zemlo99::OwnedBuffer data = a.Read(name);
  const int64_t size = a.EntrySize(name);
  if (!data || size < 0) return {};
  return {data.get(), data.get() + size};
}

inline std::unique_ptr<zemlo99::Surface> ReadPictureEntry(const std::string& archive,
                                                          const char* name) {
  const std::vector<uint8_t> bytes = ReadEntry(archive, name);
  return zemlo99::LoadTargaFromMemory(bytes.data(), bytes.size());
}
