// mkshow_test_util.h - a scratch folder per test, running the tools, and reading what
// they wrote.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "buffer.h"
#include "kistel_archive.h"
#include "surface.h"
#include "targa.h"

namespace fs = std::filesystem;

class ScratchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "mkshow-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

struct RunResult {
  int code = -1;
  std::string out, err;
};

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Runs program with args (no shell quoting needed: each is put in single quotes)
// in folder, collecting its exit code, standard output and standard error.
inline RunResult RunTool(const std::vector<std::string>& args, const fs::path& folder) {
  auto quote = [](const std::string& s) {
    std::string q = "'";
    for (char c : s) {
      if (c == '\'')
        q += "'\\''";
      else
        q.push_back(c);
    }
    return q + "'";
  };
  std::string command = "cd " + quote(folder.string()) + " &&";
  for (const std::string& a : args) command.append(" ").append(quote(a));
  const fs::path out = folder / ".run-out", err = folder / ".run-err";
  command.append(" >").append(quote(out.string())).append(" 2>").append(quote(err.string()));
  RunResult r;
  const int status = std::system(command.c_str());
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadText(out.string());
  r.err = ReadText(err.string());
  fs::remove(out), fs::remove(err);
  return r;
}

inline std::vector<uint8_t> ReadEntry(const std::string& archive, const char* name) {
  KistelArchive a;
  if (!fs::is_regular_file(archive) || !a.Open(archive.c_str())) return {};
  OwnedBuffer data = a.Read(name);
  const int64_t size = a.EntrySize(name);
  if (!data || size < 0) return {};
  return {data.get(), data.get() + size};
}

inline std::unique_ptr<Surface> ReadPictureEntry(const std::string& archive, const char* name) {
  const std::vector<uint8_t> bytes = ReadEntry(archive, name);
  return LoadTargaFromMemory(bytes.data(), bytes.size());
}
