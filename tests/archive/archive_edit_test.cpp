// Adding, deleting and extracting entries, and the reasons of refusals. Write
// faults and read-only archives are tested in tests/hardening.
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "kistel_archive.h"
#include "test_support.h"

using namespace zemlo99;

namespace {

// Joins prefix and number without padding: Numbered('f', 12) gives "f12".
std::string Numbered(char prefix, int i) {
  std::string name(1, prefix);
  name += std::to_string(i);
  return name;
}

// Every test starts with an open, empty archive a.ks in its scratch directory. The helpers go
// through this one object, so the method set by one AddFile stays set until the next call changes
// it.
class ArchiveEdit : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    // A failed ASSERT in SetUp keeps the test body from running on an archive that did not open.
    ASSERT_TRUE(archive.Open(Path("a.ks").c_str()));
  }
  // Writes a source file and adds it with the given method; output is captured.
  bool AddFile(const std::string& name, const Bytes& data, int32_t method, bool check = false,
               const char* extra = "", std::string* printed = nullptr) {
    // The source lies in the same directory as a.ks under the entry's own name, so the name given
    // here is also the one to look up afterwards.
    WriteFileBytes(Path(name), data);
    archive.SetMethod(method);
    bool added = false;
    const std::string out =
        CaptureLog([&] { added = archive.Add(Path(name).c_str(), extra, check); });
    if (printed) *printed = out;
    return added;
  }
  Bytes Content(const char* name) {
    // The marker text keeps a failed read from comparing equal to an empty entry, which yields
    // zero bytes but a non-null buffer.
    OwnedBuffer data = archive.Read(name);
    if (!data) return ToBytes("<unreadable>");
    return Bytes(data.get(), data.get() + archive.EntrySize(name));
  }
  // The name must be in the archive: the result of the lookup is dereferenced without a check.
  const KistelEntry& Entry(const char* name) { return *archive.Entries()->At(archive.Find(name)); }
  Bytes FileBytes() { return ReadFileBytes(Path("a.ks")); }

  KistelArchive archive;
};

TEST_F(ArchiveEdit, EveryMethodRoundTripsRandomAndRealFiles) {
  std::vector<Bytes> contents = {RandomBytes(1, 1), RandomBytes(70000, 2), TextLike(100000, 3)};
  for (const std::string& path : RealFiles()) contents.push_back(ReadFileBytes(path));
  int n = 0;
  for (int32_t method : {MethodVorn, MethodRaw, MethodZlib})
    for (const Bytes& content : contents) {
      // The number is taken before the skip below, so the reading pass names the entries as the
      // adding pass did. With no real files, f0 to f2 are Vorn, f3 to f5 raw, and f6, the one-byte
      // content under zlib, is left out by both.
      const std::string name = Numbered('f', n++);
      // Contents this short are refused by zlib, as RefusedAdditionsLeaveTheFileAlone checks with
      // 0 and 4 bytes.
      if (method == MethodZlib && content.size() <= 4) continue;
      ASSERT_TRUE(AddFile(name, content, method, false, "x")) << name;
      EXPECT_EQ(Entry(name.c_str()).Flags, uint32_t(method));
      EXPECT_EQ(Entry(name.c_str()).Originalsize, content.size());
    }
  // Taken while the archive is still open: the additions must have reached the disk by now, and
  // neither Close nor a new Open may change a byte.
  const Bytes before = FileBytes();
  archive.Close();
  ASSERT_TRUE(archive.Open(Path("a.ks").c_str()));
  EXPECT_EQ(FileBytes(), before);
  n = 0;
  for (int32_t method : {MethodVorn, MethodRaw, MethodZlib})
    for (const Bytes& content : contents) {
      const std::string name = Numbered('f', n++);
      if (method == MethodZlib && content.size() <= 4) continue;
      EXPECT_EQ(Content(name.c_str()), content) << name;
    }
}

TEST_F(ArchiveEdit, EntryLayoutFollowsTheFormat) {
  ASSERT_TRUE(AddFile("one", ToBytes("12345"), MethodRaw, false, "note"));
  ASSERT_TRUE(AddFile("two", TextLike(1000, 1), MethodZlib));
  const Bytes file = FileBytes();
  const KistelEntry& two = Entry("two");
  // The header takes 64 bytes, then entry "one" takes 66 for its fixed part, 3 for the name, 4 for
  // "note" and 5 for the data, so "two" starts at 142.
  EXPECT_EQ(two.Offset, 64 + 66 + 3 + 4 + 5);
  // The second entry has no extra text, so its fixed part, name and packed data end the file;
  // nothing follows the last entry.
  EXPECT_EQ(file.size(), size_t(two.Offset) + 66 + 3 + two.Packedsize);
  EXPECT_EQ(file[20], 2);                                                      // EntryCount
  // The first entry starts at 64, so this is the range from its byte 16 up to byte 64, all zero.
  EXPECT_EQ(Bytes(file.begin() + 64 + 16, file.begin() + 128), Bytes(48, 0));  // Date and reserve
  EXPECT_EQ(Entry("one").Date.Year, 0);
}

TEST_F(ArchiveEdit, EmptyFileStoredRawHasNoData) {
  ASSERT_TRUE(AddFile("empty", {}, MethodRaw));
  EXPECT_EQ(Entry("empty").Packedsize, 0u);
  // Header, fixed part and the five letters of "empty" make 135 bytes, with nothing after them.
  EXPECT_EQ(FileBytes().size(), 64u + 66 + 5);
  // Null is how Read reports failure, so an entry without data still has to give a buffer.
  EXPECT_NE(archive.Read("empty"), nullptr);
  ASSERT_TRUE(AddFile("empty2", {}, MethodVorn));  // header, ClearCode, EndCode
  EXPECT_EQ(Content("empty2"), Bytes{});
}

TEST_F(ArchiveEdit, RefusedAdditionsLeaveTheFileAlone) {
  ASSERT_TRUE(AddFile("bg.tga", ToBytes("picture"), MethodRaw));
  std::filesystem::create_directory(Path("data"));
  WriteFileBytes(Path("data/bg.tga"), ToBytes("other"));
  WriteFileBytes(Path("data/new.bin"), ToBytes("other"));
  const Bytes before = FileBytes();
  // In each row, empty data means that the loop writes no source file. This keeps the missing
  // sources missing and the folder a folder; only e0 is created empty.
  const struct {
    const char* what;
    std::string path;
    int32_t method;
    Bytes data;
    ArchiveError reason;
  } cases[] = {
      {"same base name, slash", Path("data/bg.tga"), MethodRaw, {}, ArchiveError::AlreadyPresent},
      {"same base name, backslash",
       Path("data\\bg.tga"),
       MethodRaw,
       {},
       ArchiveError::AlreadyPresent},
      {"missing source", Path("nowhere.bin"), MethodRaw, {}, ArchiveError::NotFound},
      {"source in a missing folder", Path("no/where.bin"), MethodVorn, {}, ArchiveError::NotFound},
#ifdef _WIN32
      // Windows refuses to open a folder as a file at all.
      {"source is a folder", Path("data"), MethodRaw, {}, ArchiveError::AccessDenied},
#else
      {"source is a folder", Path("data"), MethodRaw, {}, ArchiveError::IoError},
#endif
      {"unknown method 3", Path("data/new.bin"), 3, {}, ArchiveError::UnknownMethod},
      {"unknown method 0", Path("data/new.bin"), 0, {}, ArchiveError::UnknownMethod},
      {"zlib of an empty file", Path("e0"), MethodZlib, Bytes{}, ArchiveError::DoesNotCompress},
      {"zlib of 4 bytes", Path("e4"), MethodZlib, ToBytes("abcd"), ArchiveError::DoesNotCompress},
      {"zlib of 6 random bytes", Path("r6"), MethodZlib, RandomBytes(6, 1),
       ArchiveError::DoesNotCompress},
  };
  for (const auto& c : cases) {
    // The empty source needs the test on its path, since its data looks the same as that of the
    // rows that must not be written.
    if (!c.data.empty() || c.path.find("/e0") != std::string::npos) WriteFileBytes(c.path, c.data);
    archive.SetMethod(c.method);
    // The backslash row names a file that does not exist on Linux and still expects
    // AlreadyPresent, so the name is compared before the source is opened, and both separators end
    // the folder part.
    EXPECT_FALSE(archive.Add(c.path.c_str(), "", true)) << c.what;
    EXPECT_EQ(archive.LastError(), c.reason)
        << c.what << ": " << ArchiveErrorText(archive.LastError());
    EXPECT_EQ(FileBytes(), before) << c.what;
    // The count in memory must stay at one too, not only the bytes on disk.
    EXPECT_EQ(archive.Entries()->Count(), 1) << c.what;
  }
}

// Files past the 2^31 - 1 limit, made sparse so they cost no disk space, are
// refused before anything is read or written.
TEST_F(ArchiveEdit, WhatWouldPassTheSizeLimitIsTooLarge) {
  // A first entry makes the archive 64 + 66 + 5 + 3 = 138 bytes long, which the second case below
  // counts on.
  ASSERT_TRUE(AddFile("small", ToBytes("abc"), MethodRaw));
  const Bytes before = FileBytes();
  const struct {
    const char* what;
    int64_t length;
  } cases[] = {
      {"content of 2^31 bytes", int64_t{1} << 31},
      {"content that fits, archive that would not", kMaxArchiveSize - 100},
  };
  // In the second case the content alone fits, but 138 bytes already there and 72 for the new
  // entry's fixed part and name "sparse" bring the total to 110 bytes past the limit.
  for (const auto& c : cases) {
    const std::string path = Path("sparse");
    // resize_file needs an existing file, and writing it empty also drops the length of the case
    // before.
    WriteFileBytes(path, {});
    std::filesystem::resize_file(path, uintmax_t(c.length));
    archive.SetMethod(MethodRaw);
    EXPECT_FALSE(archive.Add(path.c_str(), "", false)) << c.what;
    EXPECT_EQ(archive.LastError(), ArchiveError::TooLarge) << c.what;
    EXPECT_EQ(FileBytes(), before) << c.what;
  }
}

TEST_F(ArchiveEdit, PathWithoutSeparatorIsTheName) {
  WriteFileBytes(Path("plain.txt"), ToBytes("x"));
  // Changing the working directory lets the bare name reach the source file, so Add gets a path
  // without any folder part to strip.
  ASSERT_EQ(chdir(Path().c_str()), 0);
  archive.SetMethod(MethodRaw);
  EXPECT_TRUE(archive.Add("plain.txt", "", false));
  EXPECT_EQ(archive.Find("plain.txt"), 0);
}

// With the check flag, stored data bigger than the file is replaced by a raw copy.
TEST_F(ArchiveEdit, CheckFlagStoresRawWhenCompressionGrows) {
  const Bytes noise = RandomBytes(4000, 5);
  const Bytes text = TextLike(4000, 5);
  // flags is the method the entry must end up with: 1 Vorn, 2 raw, 4 zlib. deletes says whether a
  // compressed entry was first written and then taken out again for the raw copy.
  const struct {
    const char* name;
    int32_t method;
    bool check;
    const Bytes& data;
    uint32_t flags;
    bool deletes;
  } cases[] = {
      {"vorn-noise-check", MethodVorn, true, noise, 2, true},
      {"zlib-noise-check", MethodZlib, true, noise, 2, true},
      {"vorn-noise", MethodVorn, false, noise, 1, false},
      {"zlib-noise", MethodZlib, false, noise, 4, false},
      {"vorn-text-check", MethodVorn, true, text, 1, false},
      {"zlib-text-check", MethodZlib, true, text, 4, false},
      {"raw-check", MethodRaw, true, noise, 2, false},
  };
  for (const auto& c : cases) {
    std::string printed;
    ASSERT_TRUE(AddFile(c.name, c.data, c.method, c.check, "", &printed)) << c.name;
    EXPECT_EQ(Entry(c.name).Flags, c.flags) << c.name;
    EXPECT_EQ(Content(c.name), c.data) << c.name;
    // The line with fh.Entrysize is one that deleting an entry prints, so finding it in the output
    // shows that the compressed entry was removed. Raw data cannot grow, hence no deletion for
    // raw-check.
    EXPECT_EQ(printed.find("fh.Entrysize") != std::string::npos, c.deletes) << c.name;
    // Falling back to raw applies to that one entry; the method chosen by the caller stays set.
    EXPECT_EQ(archive.Method(), c.method);
  }
  archive.Close();
  ASSERT_TRUE(archive.Open(Path("a.ks").c_str()));
  // Seven cases, seven entries: a replaced entry leaves no second copy behind in the reopened
  // file.
  EXPECT_EQ(archive.Entries()->Count(), 7);
}

// Deleting any entry leaves exactly the archive built without it.
TEST_F(ArchiveEdit, DeletionLeavesTheArchiveWithoutTheEntry) {
  const Bytes contents[] = {TextLike(5000, 1), ToBytes("short"), RandomBytes(150000, 2),
                            TextLike(3000, 3)};
  const int32_t methods[] = {MethodZlib, MethodRaw, MethodRaw, MethodVorn};
  archive.Close();  // the fixture's: Windows cannot delete a file that is open
  // Each pass builds both archives anew, so the victim is once the first entry, twice a middle one
  // and once the last, where nothing behind it has to move.
  for (int victim = 0; victim < 4; ++victim) {
    for (const char* name : {"a.ks", "b.ks"}) std::filesystem::remove(Path(name));
    // Declared inside the loop so that both are gone before the next pass removes their files.
    KistelArchive full, without;
    ASSERT_TRUE(full.Open(Path("a.ks").c_str()));
    ASSERT_TRUE(without.Open(Path("b.ks").c_str()));
    for (int i = 0; i < 4; ++i) {
      const std::string file = Path(Numbered('c', i));
      WriteFileBytes(file, contents[i]);
      full.SetMethod(methods[i]);
      without.SetMethod(methods[i]);
      CaptureLog([&] {
        EXPECT_TRUE(full.Add(file.c_str(), "extra", false));
        if (i != victim) {
          EXPECT_TRUE(without.Add(file.c_str(), "extra", false));
        }
      });
    }
    const std::string name = Numbered('c', victim);
    CaptureLog([&] { EXPECT_TRUE(full.Delete(name.c_str())); });
    Bytes a = ReadFileBytes(Path("a.ks")), b = ReadFileBytes(Path("b.ks"));
    // The eight header bytes from offset 12 are left out of the comparison by copying them from
    // one archive to the other; everything else has to match.
    std::copy(b.begin() + 12, b.begin() + 20, a.begin() + 12);
    EXPECT_EQ(a, b) << "deleting entry " << victim;
    for (int i = 0; i < 4; ++i) {
      const std::string other = Numbered('c', i);
      OwnedBuffer data = full.Read(other.c_str());
      if (i == victim) {
        EXPECT_EQ(data, nullptr);
        continue;
      }
      ASSERT_NE(data, nullptr);
      EXPECT_EQ(Bytes(data.get(), data.get() + contents[i].size()), contents[i]);
      // Entries behind the victim move down by its whole size, and the offsets held in memory must
      // follow without reopening the archive.
      EXPECT_EQ(full.Entries()->At(full.Find(other.c_str()))->Offset,
                without.Entries()->At(without.Find(other.c_str()))->Offset);
    }
  }
}

TEST_F(ArchiveEdit, DeleteAtPrintsThreeLines) {
  ASSERT_TRUE(AddFile("first", ToBytes("abc"), MethodRaw, false, "xy"));
  ASSERT_TRUE(AddFile("second", ToBytes("defg"), MethodRaw));
  const size_t length = FileBytes().size();
  // Both entries are 76 bytes long: 66 + 5 + 2 + 3 for "first" with its extra text, and 66 + 6 + 4
  // for "second". That is why one helper serves both deletions, with only the file length
  // differing.
  auto three_lines = [](size_t file_length) {
    return std::vector<std::string>{"Offset: 0x00000040\n",
                                    "Filesize: " + std::to_string(file_length) + "\n",
                                    "fh.Entrysize: 76\n"};
  };
  EXPECT_EQ(LogTexts(CaptureLogCalls([&] { EXPECT_TRUE(archive.DeleteAt(0)); })),
            three_lines(length));
  // After the first deletion "second" has moved up to index 0 and offset 0x40. The length printed
  // is the one before the deletion: 216 bytes the first time, 140 now.
  EXPECT_EQ(LogTexts(CaptureLogCalls([&] { EXPECT_TRUE(archive.DeleteAt(0)); })),
            three_lines(length - 76));
  EXPECT_EQ(FileBytes().size(), 64u);
  EXPECT_EQ(FileBytes()[20], 0);
}

TEST_F(ArchiveEdit, DeletingWhatIsNotThereFails) {
  ASSERT_TRUE(AddFile("x", ToBytes("1"), MethodRaw));
  const Bytes before = FileBytes();
  const std::string printed = CaptureLog([&] {
    // "X" differs from the stored "x" in case alone, so names are matched exactly.
    for (const char* name : {"y", "X", ""}) {
      EXPECT_FALSE(archive.Delete(name)) << name;
      EXPECT_EQ(archive.LastError(), ArchiveError::NotFound) << name;
    }
    // With one entry, 1 is the first index past the end and -1 lies below the start.
    for (int32_t index : {1, -1}) {
      EXPECT_FALSE(archive.DeleteAt(index)) << index;
      EXPECT_EQ(archive.LastError(), ArchiveError::NotFound) << index;
    }
  });
  // A refused deletion prints none of the three lines, so nothing is logged before the entry has
  // been found.
  EXPECT_EQ(printed, "");
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(ArchiveEdit, ClosedArchiveRefusesEverything) {
  archive.Close();
  WriteFileBytes(Path("f"), ToBytes("data"));
  EXPECT_FALSE(archive.Add(Path("f").c_str(), "", false));
  EXPECT_EQ(archive.LastError(), ArchiveError::NotOpen);
  EXPECT_FALSE(archive.Delete("f"));
  EXPECT_EQ(archive.LastError(), ArchiveError::NotOpen);
  EXPECT_FALSE(archive.DeleteAt(0));
  EXPECT_EQ(archive.LastError(), ArchiveError::NotOpen);
  EXPECT_FALSE(archive.Extract("f", Path().c_str()));
  EXPECT_EQ(archive.LastError(), ArchiveError::NotOpen);
  // A value Read would not produce here by chance: it shows that a failed call leaves the caller's
  // length untouched.
  size_t length = 7;
  EXPECT_EQ(archive.Read("f", length), nullptr);
  EXPECT_EQ(archive.LastError(), ArchiveError::NotOpen);
  EXPECT_EQ(length, 7u);
}

TEST_F(ArchiveEdit, ExtractWritesTheContent) {
  const Bytes text = TextLike(20000, 9);
  ASSERT_TRUE(AddFile("t.txt", text, MethodVorn));
  std::filesystem::create_directory(Path("out"));
  EXPECT_TRUE(archive.Extract("t.txt", Path("out/").c_str()));
  EXPECT_EQ(ReadFileBytes(Path("out/t.txt")), text);
  // The directory is put in front of the name as it stands, so "out" and "t.txt" give "outt.txt"
  // beside the folder; callers pass the trailing separator themselves.
  EXPECT_TRUE(archive.Extract("t.txt", Path("out").c_str()));  // no separator added
  EXPECT_EQ(ReadFileBytes(Path("outt.txt")), text);
  EXPECT_EQ(archive.LastError(), ArchiveError::None);
  EXPECT_FALSE(archive.Extract("absent", Path("out/").c_str()));
  EXPECT_EQ(archive.LastError(), ArchiveError::NotFound);
  // A target folder that does not exist gives the same reason as an absent entry and is not
  // created.
  EXPECT_FALSE(archive.Extract("t.txt", Path("no/such/dir/").c_str()));
  EXPECT_EQ(archive.LastError(), ArchiveError::NotFound);
}

TEST_F(ArchiveEdit, ExtractRefusesNamesThatLeaveTheDirectory) {
  // The file is rewritten from outside, so the archive is closed first and opened again to read
  // the new entries. Opening accepts these names; extraction is what refuses them.
  archive.Close();
  WriteFileBytes(Path("a.ks"), ArchiveBytes({{"..", "", ToBytes("1"), 1, 2},
                                             {".", "", ToBytes("2"), 1, 2},
                                             {"../escape", "", ToBytes("3"), 1, 2},
                                             {"/tmp/abs", "", ToBytes("4"), 1, 2},
                                             {"sub\\win", "", ToBytes("5"), 1, 2},
                                             {"", "", ToBytes("6"), 1, 2}}));
  ASSERT_TRUE(archive.Open(Path("a.ks").c_str()));
  // The extra level makes an escape visible: "../escape" taken from out/inner/ would land in
  // out/escape, inside the scratch directory.
  std::filesystem::create_directories(Path("out/inner"));
  for (const char* name : {"..", ".", "../escape", "/tmp/abs", "sub\\win", ""}) {
    EXPECT_FALSE(archive.Extract(name, Path("out/inner/").c_str())) << name;
    EXPECT_EQ(archive.LastError(), ArchiveError::BadName) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(Path("out/escape")));
  // The empty braces are the end iterator, so the distance is the number of files in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("out/inner")), {}), 0);
}

TEST_F(ArchiveEdit, WriteHeaderStoresTheCount) {
  ASSERT_TRUE(AddFile("x", ToBytes("1"), MethodRaw));
  Bytes file = FileBytes();
  // Changes the count on disk behind the open archive, which still holds one entry in memory.
  // WriteHeader must write its own count over the 9 and not read it back.
  file[20] = 9;
  WriteFileBytes(Path("a.ks"), file);
  archive.WriteHeader();
  EXPECT_EQ(FileBytes()[20], 1);
}

}  // namespace
