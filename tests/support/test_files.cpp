// test_files.cpp - whole files in and out, and temporary folders.
#include "test_files.h"

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "whole_file.h"

namespace fs = std::filesystem;

// Moves whole files between disk and memory through ReadWholeFile and WriteWholeFile, and ties
// temporary folders to the lifetime of objects. Both writers go through WriteFileRaw, which makes
// the parent folders first.
Bytes ReadFileBytes(const std::string& path) {
  Bytes bytes;
  ReadWholeFile(path, &bytes, nullptr, SIZE_MAX);
  return bytes;
}

std::string ReadFileText(const std::string& path) {
  std::string text;
  ReadWholeFile(path, &text, nullptr, SIZE_MAX);
  return text;
}

static void WriteFileRaw(const std::string& path, const void* data, size_t size) {
  const fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  WriteWholeFile(path, data, size);
}

void WriteFileBytes(const std::string& path, const Bytes& data) {
  WriteFileRaw(path, data.data(), data.size());
}

void WriteFileText(const std::string& path, const std::string& text) {
  WriteFileRaw(path, text.data(), text.size());
}

TempDir::TempDir() {
  // mkdtemp fills in the six X's in place, so the pattern has to be a writable string.
  std::string pattern = (fs::temp_directory_path() / "zemlo-test-XXXXXX").string();
  // Without a folder no test can run sensibly: stop right here.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

// The TempDir base is built first, so Path() already names the new folder.
TempWorkDir::TempWorkDir() : previous_(fs::current_path().string()) { fs::current_path(Path()); }

// Runs before ~TempDir, so the working directory is switched back before the folder is removed.
TempWorkDir::~TempWorkDir() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}
