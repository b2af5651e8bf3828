// Archive writes against a file-size limit, swept over many cut-off points:
// every Add and DeleteAt that cannot finish reports false with the reason
// "read or write failed" and leaves the file byte for byte as it was; one that
// can finish gives the same file as without a limit. A new archive whose
// header cannot be written leaves no file behind. Each runs under the
// system's limit in a child process (POSIX) and under the archive's injected
// limit in process (everywhere, so on Windows too).
#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "archive_fault_support.h"
#include "kistel_archive.h"

using namespace zemlo99;

namespace {

// Cut-off points from `from` to `to` inclusive: both ends, the bytes around
// them and around every 64 KiB copy chunk, and `count` points spread between.
std::vector<int64_t> CutOffs(int64_t from, int64_t to, int count) {
  std::set<int64_t> cuts;
  for (int64_t c : {from, from + 1, from + 63, from + 64, from + 65, to - 1, to})
    if (c >= from && c <= to) cuts.insert(c);
  for (int64_t chunk = (from / 65536 + 1) * 65536; chunk < to; chunk += 65536)
    for (int64_t c : {chunk - 1, chunk, chunk + 1}) cuts.insert(c);
  for (int i = 1; i < count; ++i) cuts.insert(from + (to - from) * i / count);
  return {cuts.begin(), cuts.end()};
}

class WriteFaults : public ScratchDir, public testing::WithParamInterface<LimitKind> {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    KistelArchive archive;
    ASSERT_TRUE(archive.Open(Path("base.ks").c_str()));
    struct Kept {
      std::string name;
      Bytes content;
      int32_t method;
    };
    for (const Kept& kept : {Kept{"one.raw", RandomBytes(100000, 1), MethodRaw},
                             Kept{"two.vorn", TextLike(6000, 2), MethodVorn},
                             Kept{"three.raw", RandomBytes(140000, 3), MethodRaw},
                             Kept{"four.zlib", TextLike(4000, 4), MethodZlib}}) {
      WriteFileBytes(Path(kept.name), kept.content);
      archive.SetMethod(kept.method);
      CaptureLog([&] { ASSERT_TRUE(archive.Add(Path(kept.name).c_str(), "kept", false)); });
      entries.emplace_back(kept.name, kept.content);
    }
    archive.Close();
    base = ReadFileBytes(Path("base.ks"));
  }

  // The archive as `work` leaves it without any limit.
  Bytes Unlimited(const std::function<bool(KistelArchive&)>& work) {
    WriteFileBytes(Path("a.ks"), base);
    KistelArchive archive;
    EXPECT_TRUE(archive.Open(Path("a.ks").c_str()));
    bool done = false;
    CaptureLog([&] { done = work(archive); });
    EXPECT_TRUE(done);
    archive.Close();
    return ReadFileBytes(Path("a.ks"));
  }

  // Runs `work` on a fresh copy of the base archive at every cut-off point.
  // `must_fail(cut)` names the cut-offs at which the work cannot finish.
  void Sweep(const std::function<bool(KistelArchive&)>& work, const std::vector<int64_t>& cuts,
             const std::function<bool(int64_t)>& must_fail) {
    enum { kDone, kFailedWriting, kOtherReason };
    const Bytes finished = Unlimited(work);
    for (int64_t cut : cuts) {
      WriteFileBytes(Path("a.ks"), base);
      const int result = WithFileLimit(GetParam(), cut, [&] {
        KistelArchive archive;
        if (!archive.Open(Path("a.ks").c_str())) return int(kOtherReason);
        if (work(archive)) return int(kDone);
        return archive.LastError() == ArchiveError::IoError ? int(kFailedWriting)
                                                            : int(kOtherReason);
      });
      ASSERT_TRUE(result == kDone || result == kFailedWriting)
          << "child gave " << result << " at cut-off " << cut;
      const bool done = result == kDone;
      const Bytes after = ReadFileBytes(Path("a.ks"));
      if (done) {
        EXPECT_FALSE(must_fail(cut)) << "reported success at cut-off " << cut;
        EXPECT_TRUE(after == finished) << "cut-off " << cut;
      } else {
        EXPECT_TRUE(after == base) << "failed call changed the file at cut-off " << cut;
        EXPECT_EQ(CheckArchive(Path("a.ks"), entries), "") << "cut-off " << cut;
      }
    }
  }

  std::vector<ExpectedEntry> entries;
  Bytes base;
};

TEST_P(WriteFaults, AddOfEachMethodFailsWholeAtEveryCutOff) {
  struct Case {
    const char* name;
    Bytes content;
    int32_t method;
    bool check;
  };
  const Case cases[] = {
      {"big.raw", RandomBytes(200000, 10), MethodRaw, false},  // copied in four chunks
      {"text.vorn", TextLike(30000, 11), MethodVorn, false},
      {"text.zlib", TextLike(30000, 12), MethodZlib, false},
      // Grows under VORN: written, deleted and written again raw.
      {"noise.vorn", RandomBytes(3000, 13), MethodVorn, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(Path(c.name), c.content);
    auto add = [&](KistelArchive& archive) {
      archive.SetMethod(c.method);
      return archive.Add(Path(c.name).c_str(), "new", c.check);
    };
    const int64_t final_size = int64_t(Unlimited(add).size());
    // A successful Add must make the file its final length: any lower cut-off fails.
    Sweep(add, CutOffs(int64_t(base.size()) - 64, final_size + 1, 40),
          [&](int64_t cut) { return cut < final_size; });
  }
}

TEST_P(WriteFaults, DeleteAtFailsWholeAtEveryCutOff) {
  KistelArchive probe;
  ASSERT_TRUE(probe.Open(Path("base.ks").c_str()));
  for (int32_t index = 0; index < int32_t(entries.size()); ++index) {
    SCOPED_TRACE(entries[size_t(index)].first);
    const KistelEntry& e = *probe.Entries()->At(index);
    const int64_t entry_size =
        int64_t(kFileHeaderSize) + 2 + int64_t(e.Name.size() + e.Extra.size()) + e.Packedsize;
    const int64_t final_size = int64_t(base.size()) - entry_size;
    const bool last = index == int32_t(entries.size()) - 1;
    auto remove = [&](KistelArchive& archive) { return archive.DeleteAt(index); };
    // Compaction writes from the entry's offset up to the new end of the file;
    // deleting the last entry writes only the header.
    Sweep(remove, CutOffs(e.Offset - 2, final_size + 1, 40),
          [&](int64_t cut) { return !last && cut < final_size; });
  }
}

class FailedCreate : public ScratchDir, public testing::WithParamInterface<LimitKind> {};

// Were the half-written file kept, every later Open would refuse it as "not
// an archive", and the intro would never start again in that folder.
TEST_P(FailedCreate, HeaderThatCannotBeWrittenLeavesNoFile) {
  const std::string path = Path("new.ks");
  for (int64_t limit : {0, 1, 63}) {
    SCOPED_TRACE("limit " + std::to_string(limit));
    const int result = WithFileLimit(GetParam(), limit, [&] {
      KistelArchive archive;
      if (archive.Open(path.c_str())) return 1;
      return archive.LastError() == ArchiveError::IoError ? 0 : 2;
    });
    EXPECT_EQ(result, 0) << "1: opened, 2: another reason";
    struct stat st;
    EXPECT_NE(stat(path.c_str(), &st), 0);
  }
  KistelArchive archive;
  ASSERT_TRUE(archive.Open(path.c_str()));
  EXPECT_TRUE(archive.WasCreated());
  EXPECT_EQ(ReadFileBytes(path).size(), kArchiveHeaderSize);
}

// Only a file Open itself created is removed: an existing file that is not an
// archive stays as it was, under the same limit.
TEST_P(FailedCreate, ExistingFilesAreNeverRemoved) {
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {{"empty file", {}}, {"short file", ToBytes("[KISTEL]")}};
  for (const auto& c : cases) {
    WriteFileBytes(Path("old.ks"), c.bytes);
    const int result = WithFileLimit(GetParam(), 0, [&] {
      KistelArchive archive;
      return !archive.Open(Path("old.ks").c_str()) &&
                     archive.LastError() == ArchiveError::NotArchive
                 ? 0
                 : 1;
    });
    EXPECT_EQ(result, 0) << c.what;
    EXPECT_EQ(ReadFileBytes(Path("old.ks")), c.bytes) << c.what;
    struct stat st;
    EXPECT_EQ(stat(Path("old.ks").c_str(), &st), 0) << c.what;
  }
}

std::string KindName(const testing::TestParamInfo<LimitKind>& info) {
  return LimitKindName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Limit, WriteFaults, testing::ValuesIn(LimitKinds()), KindName);
INSTANTIATE_TEST_SUITE_P(Limit, FailedCreate, testing::ValuesIn(LimitKinds()), KindName);

}  // namespace
