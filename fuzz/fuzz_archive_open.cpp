// fuzz_archive_open - any bytes as an archive file: open, walk the directory,
// read every entry; then delete one entry and check that the archive reopens
// with every other entry reading back as before (all of them when the
// deletion was refused). Every failure carries a reason, every success none.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "kistel_archive.h"

using namespace zemlo99;

namespace {

using Content = std::optional<std::vector<uint8_t>>;

Content ReadContent(const KistelArchive& archive, const std::string& name) {
  size_t length = 0;
  const OwnedBuffer data = archive.Read(name.c_str(), length);
  if (bool(data) != (archive.LastError() == ArchiveError::None)) std::abort();
  if (!data) return std::nullopt;
  if (int64_t(length) != archive.EntrySize(name.c_str())) std::abort();
  return std::vector<uint8_t>(data.get(), data.get() + length);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  DiscardLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MemoryFile file;
  file.Set(data, size);

  std::vector<std::string> names, all_names;
  std::vector<Content> contents;
  {
    KistelArchive archive;
    if (!archive.Open(file.Path())) {
      const ArchiveError why = archive.LastError();
      if (why != ArchiveError::NotArchive && why != ArchiveError::Damaged) std::abort();
      return 0;
    }
    if (archive.WasCreated()) std::abort();  // the file exists: never created anew
    const EntryList& list = *archive.Entries();
    for (int32_t i = 0; i < list.Count(); ++i) {
      const KistelEntry& e = *list.At(i);
      // Every entry the walk accepted lies inside the file.
      if (uint64_t(e.Offset) + kFileHeaderSize + e.Name.size() + e.Extra.size() + 2 + e.Packedsize >
          size)
        std::abort();
      const int32_t found = archive.Find(e.Name.c_str());
      if (found < 0 || found > i) std::abort();
      names.push_back(e.Name);
      contents.push_back(ReadContent(archive, e.Name));
    }
    if (names.empty()) return 0;
    all_names = names;

    // Names may repeat in a damaged file; only the first of a name is reachable.
    const int32_t victim = int32_t(size % names.size());
    if (archive.Find(names[size_t(victim)].c_str()) != victim) return 0;
    // A refused deletion leaves the archive as it was.
    const bool deleted = archive.DeleteAt(victim);
    if (deleted != (archive.LastError() == ArchiveError::None)) std::abort();
    if (deleted) {
      names.erase(names.begin() + victim);
      contents.erase(contents.begin() + victim);
    }
  }

  KistelArchive again;
  if (!again.Open(file.Path())) std::abort();
  if (again.Entries()->Count() != int32_t(names.size())) std::abort();
  for (size_t i = 0; i < names.size(); ++i) {
    if (again.Find(names[i].c_str()) < 0) std::abort();
    // A damaged file may repeat a name; Read serves the first, which the deletion may change.
    if (std::count(all_names.begin(), all_names.end(), names[i]) > 1) continue;
    if (ReadContent(again, names[i]) != contents[i]) std::abort();
  }
  return 0;
}
