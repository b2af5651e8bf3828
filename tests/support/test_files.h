// test_files.h - files and folders for tests: whole files in and out, and
// temporary folders removed when the test is done with them.
//
//   TempDir dir;                                        // a fresh, empty folder
//   WriteFileBytes(dir.Path("data/1.anm"), bytes);      // parent folders made as needed
//   Bytes back = ReadFileBytes(dir.Path("data/1.anm"));
//   TempWorkDir work;   // a fresh folder that is the working directory meanwhile
//
// Helpers for tests only: a file that cannot be read reads as empty, and a
// write that fails leaves the file short, which the test's own checks notice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// The whole file; empty when it cannot be read.
Bytes ReadFileBytes(const std::string& path);
std::string ReadFileText(const std::string& path);
// Replaces the file with `data`, making its parent folders first.
void WriteFileBytes(const std::string& path, const Bytes& data);
void WriteFileText(const std::string& path, const std::string& text);

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // The folder, without a trailing slash, and a name inside it.
  const std::string& Path() const { return path_; }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A TempDir that is the working directory for the object's lifetime; the
// previous working directory comes back afterwards.
class TempWorkDir : public TempDir {
 public:
  TempWorkDir();
  ~TempWorkDir();

 private:
  std::string previous_;
};
