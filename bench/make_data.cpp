// make_data.cpp - zemlo-bench-data: writes the benchmark's data sets as files
// for the whole-process comparisons.
//
//   zemlo-bench-data OUT_DIR [ARCHIVE]
//
// Writes random.bin, text.bin, smooth.bin, plasma.bin and doctext.bin (4 MiB
// each; doctext.bin only where the machine has the text files) and,
// given the intro's archive, media.bin: its files back to back, cut at 4 MiB.
#include <cstdio>
#include <string>
#include <vector>

#include "data_sets.h"
#include "kistel_archive.h"

using namespace zemlo99;

namespace {

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// The default media: every entry of the intro's archive, in order.
std::vector<uint8_t> MediaSet(const char* archive_path) {
  std::vector<uint8_t> out;
  KistelArchive archive;
  if (!archive.Open(archive_path)) return out;
  for (int32_t i = 0; i < archive.Entries()->Count() && out.size() < kDataSetSize; ++i) {
    const KistelEntry& e = *archive.Entries()->At(i);
    OwnedBuffer content = archive.Read(e.Name.c_str());
    if (content) out.insert(out.end(), content.get(), content.get() + e.Originalsize);
  }
  archive.Close();
  if (out.size() > kDataSetSize) out.resize(kDataSetSize);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: zemlo-bench-data OUT_DIR [ARCHIVE]\n");
    return 2;
  }
  const std::string dir = argv[1];
  for (DataSet set : kAllDataSets) {
    const std::string path = dir + "/" + DataSetName(set) + ".bin";
    const std::vector<uint8_t> bytes = MakeDataSet(set, kDataSetSize);
    if (bytes.empty()) {  // doctext on a machine without its text files
      std::fprintf(stderr, "zemlo-bench-data: no %s on this machine, left out\n", DataSetName(set));
      continue;
    }
    if (!WriteFile(path, bytes)) {
      std::fprintf(stderr, "zemlo-bench-data: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  if (argc == 3) {
    const std::vector<uint8_t> media = MediaSet(argv[2]);
    if (media.empty() || !WriteFile(dir + "/media.bin", media)) {
      std::fprintf(stderr, "zemlo-bench-data: no media set from %s\n", argv[2]);
      return 1;
    }
  }
  return 0;
}
