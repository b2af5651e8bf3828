// bench_archive.cpp - opening a large archive and loading from it.
//   ArchiveOpen/N  KistelArchive::Open and Close of an archive of N raw entries
//   FileLoad/N     FileLoad of 32-byte entries spread over the directory of that archive
// The archives are written straight in the file format, into a temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "archive_format.h"
#include "file_system.h"
#include "kistel_archive.h"

using namespace zemlo99;

namespace {

constexpr uint32_t kContentSize = 32;
constexpr int kProbes = 16;  // names looked up, spread evenly over the directory

std::string EntryName(int i) { return "entry" + std::to_string(i) + ".dat"; }

// An archive of n raw entries, in a temporary folder removed at exit.
std::string MakeArchive(int n) {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("zemlo-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    std::atexit([] {
      std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                  ("zemlo-bench-" + std::to_string(getpid())));
    });
    return d;
  }();
  const std::string path = (dir / ("entries" + std::to_string(n) + ".ks")).string();
  if (std::filesystem::exists(path)) return path;

  std::vector<uint8_t> bytes(kArchiveHeaderSize);
  ArchiveHeader header;
  header.EntryCount = n;
  EncodeArchiveHeader(header, bytes.data());
  for (int i = 0; i < n; ++i) {
    const std::string name = EntryName(i);
    FileHeader fh;
    fh.Originalsize = fh.Packedsize = kContentSize;
    fh.Flags = MethodRaw;
    fh.Entrysize = uint32_t(kFileHeaderSize + name.size() + 2 + kContentSize);
    const size_t at = bytes.size();
    bytes.resize(at + fh.Entrysize, 0);
    EncodeFileHeader(fh, bytes.data() + at);
    std::memcpy(bytes.data() + at + kFileHeaderSize, name.data(), name.size());
    std::memset(bytes.data() + at + kFileHeaderSize + name.size() + 2, uint8_t(i), kContentSize);
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return path;
}

void BM_ArchiveOpen(benchmark::State& state) {
  const std::string path = MakeArchive(int(state.range(0)));
  for (auto _ : state) {
    KistelArchive archive;
    if (!archive.Open(path.c_str())) state.SkipWithError("archive does not open");
    archive.Close();
  }
}

void BM_FileLoad(benchmark::State& state) {
  const int n = int(state.range(0));
  const std::string path = MakeArchive(n);
  GlobalArchive.Close();
  if (!FileSystemInit(path.c_str(), "data/")) {
    state.SkipWithError("archive does not open");
    return;
  }
  std::vector<std::string> names;
  for (int j = 0; j < kProbes; ++j)
    names.push_back(EntryName(int((2 * int64_t(j) + 1) * n / (2 * kProbes))));
  size_t probe = 0;
  for (auto _ : state) {
    int32_t length = 0;
    OwnedBuffer content = FileLoad(names[probe].c_str(), length);
    if (!content) state.SkipWithError("entry not found");
    benchmark::DoNotOptimize(content.get());
    probe = (probe + 1) % names.size();
  }
  GlobalArchive.Close();
}

BENCHMARK(BM_ArchiveOpen)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FileLoad)->Arg(10)->Arg(100000);

}  // namespace
