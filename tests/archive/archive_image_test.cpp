// PackArchiveImage: byte for byte the archive KistelArchive writes when the same
// contents are added one by one, for every method; and its refusals.
#include "archive_image.h"

#include <vector>

#include "kistel_archive.h"
#include "test_support.h"

using namespace zemlo99;

namespace {

class ArchiveImage : public ScratchDir {};

TEST_F(ArchiveImage, IsTheArchiveAddingTheContentsOneByOneWrites) {
  Bytes text;
  for (int i = 0; i < 4000; ++i) text.push_back(uint8_t("the show goes on "[i % 17]));
  const Bytes noise = [] {
    Bytes b;
    uint32_t x = 12345;
    for (int i = 0; i < 3000; ++i) b.push_back(uint8_t((x = x * 1103515245u + 12345u) >> 24));
    return b;
  }();
  // Each method, one empty content, and a content that packing makes larger (stored as
  // packed all the same, as Add does without its check).
  const std::vector<ArchiveMember> members = {{"info.tga", text, MethodVorn},
                                              {"trellum.mod", text, MethodZlib},
                                              {"1.anm", noise, MethodRaw},
                                              {"empty.txt", {}, MethodRaw},
                                              {"noise.bin", noise, MethodVorn}};
  std::vector<uint8_t> image;
  ASSERT_EQ(PackArchiveImage(members, TodayUtc(), &image), ArchiveError::None);

  KistelArchive archive;
  ASSERT_TRUE(archive.Open(Path("added.ks").c_str()));
  for (const ArchiveMember& m : members) {
    WriteFileBytes(Path(m.name), Bytes(m.bytes.begin(), m.bytes.end()));
    archive.SetMethod(m.method);
    bool added = false;
    CaptureLog([&] { added = archive.Add(Path(m.name).c_str(), "", false); });
    ASSERT_TRUE(added) << m.name;
  }
  archive.Close();
  EXPECT_TRUE(image == ReadFileBytes(Path("added.ks")))
      << "the image differs from the archive Add writes";
}

TEST_F(ArchiveImage, RefusesWhatAddWouldRefuse) {
  const Bytes some = ToBytes("some");
  struct Case {
    std::vector<ArchiveMember> members;
    ArchiveError error;
  };
  const Case cases[] = {
      {{{"a", some, 3}}, ArchiveError::UnknownMethod},
      {{{"a", some, MethodRaw}, {"a", some, MethodZlib}}, ArchiveError::AlreadyPresent},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> image = {1};
    EXPECT_EQ(PackArchiveImage(c.members, TodayUtc(), &image), c.error);
    EXPECT_TRUE(image.empty());
  }
}

}  // namespace
