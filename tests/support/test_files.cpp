// test_files.cpp - whole files in and out, and temporary folders.
#include "test_files.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

Bytes ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

static void WriteFileRaw(const std::string& path, const char* data, size_t size) {
  const fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data, static_cast<std::streamsize>(size));
}

void WriteFileBytes(const std::string& path, const Bytes& data) {
  WriteFileRaw(path, reinterpret_cast<const char*>(data.data()), data.size());
}

void WriteFileText(const std::string& path, const std::string& text) {
  WriteFileRaw(path, text.data(), text.size());
}

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "zemlo-test-XXXXXX").string();
  // Without a folder no test can run sensibly: stop right here.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

TempWorkDir::TempWorkDir() : previous_(fs::current_path().string()) { fs::current_path(Path()); }

TempWorkDir::~TempWorkDir() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}
