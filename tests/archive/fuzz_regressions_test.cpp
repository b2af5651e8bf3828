// Inputs found by fuzzing the archive reader, kept as small fixtures.
#include "kistel_archive.h"
#include "test_support.h"

using namespace zemlo99;

namespace {

class FuzzRegression : public ScratchDir {};

// A raw entry claiming more content than it stores used to be read on into
// the entry after it; it is unreadable instead, and its neighbour is untouched.
TEST_F(FuzzRegression, RawEntryLongerThanItsStoredDataIsUnreadable) {
  WriteFileBytes(Path("a.ks"), ArchiveBytes({{"short", "", ToBytes("abc"), 20, 2},
                                             {"next", "", ToBytes("0123456789abcdef"), 16, 2},
                                             {"exact", "", ToBytes("xyz"), 3, 3}}));
  KistelArchive archive;
  ASSERT_TRUE(archive.Open(Path("a.ks").c_str()));
  EXPECT_EQ(archive.Read("short"), nullptr);
  EXPECT_EQ(archive.EntrySize("short"), 20);
  const OwnedBuffer next = archive.Read("next");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(Bytes(next.get(), next.get() + 16), ToBytes("0123456789abcdef"));
  const OwnedBuffer exact = archive.Read("exact");
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(Bytes(exact.get(), exact.get() + 3), ToBytes("xyz"));
}

}  // namespace
