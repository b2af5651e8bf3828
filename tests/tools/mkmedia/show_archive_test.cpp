// WriteShowArchive, which packs the default show and mkshow's alike: the show's list
// alone decides the entries' order and methods, and an incomplete or foreign set of
// files leaves no archive behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "kistel_archive.h"
#include "show_archive_file.h"
#include "show_layout.h"
#include "test_files.h"

using namespace zemlo99;

namespace {

// Every file of the show with a few bytes of its own, in reverse order.
std::vector<ShowFile> SmallShow() {
  std::vector<ShowFile> files;
  for (int i = kShowEntryCount - 1; i >= 0; --i)
    files.push_back({kShowEntries[i].name, std::vector<uint8_t>(64, static_cast<uint8_t>(i))});
  return files;
}

TEST(ShowArchive, EntriesFollowTheListWhateverTheOrderGiven) {
  TempDir dir;
  const std::string path = dir.Path("show.ks");
  std::string error;
  ASSERT_TRUE(WriteShowArchive(SmallShow(), path, false, &error)) << error;
  KistelArchive archive;
  ASSERT_TRUE(archive.Open(path.c_str()));
  ASSERT_EQ(archive.Entries()->Count(), kShowEntryCount);
  for (int i = 0; i < kShowEntryCount; ++i) {
    SCOPED_TRACE(kShowEntries[i].name);
    EXPECT_EQ(archive.Entries()->At(i)->Name, kShowEntries[i].name);
    EXPECT_EQ(archive.Entries()->At(i)->Flags & uint32_t(MethodVorn | MethodRaw | MethodZlib),
              uint32_t(kShowEntries[i].method));
    size_t length = 0;
    OwnedBuffer data = archive.Read(kShowEntries[i].name, length);
    ASSERT_TRUE(data);
    EXPECT_EQ(Bytes(data.get(), data.get() + length), Bytes(64, static_cast<uint8_t>(i)));
  }
}

TEST(ShowArchive, AMissingOrForeignFileIsRefusedAndWritesNothing) {
  TempDir dir;
  const std::string path = dir.Path("show.ks");
  std::vector<ShowFile> missing = SmallShow();
  const std::string gone = missing[3].name;
  missing.erase(missing.begin() + 3);
  std::string error;
  EXPECT_FALSE(WriteShowArchive(missing, path, false, &error));
  EXPECT_NE(error.find(gone), std::string::npos) << error;
  std::vector<ShowFile> foreign = SmallShow();
  foreign.push_back({"extra.txt", {1}});
  EXPECT_FALSE(WriteShowArchive(foreign, path, false, &error));
  EXPECT_NE(error.find("extra.txt"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "nothing left behind";
}

}  // namespace
