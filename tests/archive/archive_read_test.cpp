// Opening archives, the directory walk, reading entries by method, and the
// refusal of damaged archives.
#include <zlib.h>

#include <algorithm>
#include <ctime>
#include <random>

#include "kistel_archive.h"
#include "memory_cap.h"
#include "test_support.h"
#include "vorn.h"

using namespace zemlo99;

namespace {

// Builds archive images byte by byte, opens them as scratch files and checks what the reader
// lists, returns or refuses. The usual path is a table of entries turned into bytes by
// ArchiveBytes, written and opened through OpenBytes, then read by name through ReadEntry, with
// LastError checked after each refusal. The archive object is shared by the steps of a test, so
// the error left by one call can be checked against the next. Some tests go the other way and
// compare files written by Add with expected bytes, and one exercises EntryList alone against a
// plain vector.
class ArchiveRead : public ScratchDir {
 protected:
  // Writes the bytes as an archive and opens it.
  bool OpenBytes(const Bytes& bytes) {
    // The same file name is reused on each call, so a loop that may have opened an archive calls
    // Close before it writes the next image.
    WriteFileBytes(Path("a.ks"), bytes);
    return archive.Open(Path("a.ks").c_str());
  }
  // A null result becomes nullopt, which keeps a failed read apart from an entry that is present
  // but empty. The length comes from the directory through EntrySize, so the stated size must
  // match what Read really returned.
  std::optional<Bytes> ReadEntry(const char* name) {
    OwnedBuffer data = archive.Read(name);
    if (!data) return std::nullopt;
    return Bytes(data.get(), data.get() + archive.EntrySize(name));
  }
  KistelArchive archive;
};

// The buffer starts at zlib's worst-case bound; compress then replaces length with the size really
// used, and the vector is cut to it. Without that cut, stray bytes would follow the stream and be
// counted in Packedsize.
Bytes ZlibOf(const Bytes& data) {
  uLongf length = compressBound(uLong(data.size()));
  Bytes out(length);
  EXPECT_EQ(compress(out.data(), &length, data.data(), uLong(data.size())), Z_OK);
  out.resize(length);
  return out;
}

// Encodes with the library's own VORN encoder, which reports the stream's size through length; the
// result is copied out before the owned buffer is released.
Bytes VornOf(const Bytes& data) {
  size_t length = 0;
  OwnedBuffer stream;
  CaptureLog([&] { stream = VornEncode(data.data(), uint32_t(data.size()), length); });
  return Bytes(stream.get(), stream.get() + length);
}

// Pins the whole file format: 64 bytes of archive header, 66 fixed bytes for the entry, 5 for its
// name, none for the extra text and 3 of raw data make 138. Any change to the layout that Add
// writes shows up here.
TEST_F(ArchiveRead, WorkedExampleIsByteForByte) {
  WriteFileBytes(Path("a.txt"), ToBytes("abc"));
  ASSERT_TRUE(archive.Open(Path("new.ks").c_str()));
  EXPECT_TRUE(archive.WasCreated());
  archive.SetMethod(MethodRaw);
  ASSERT_TRUE(archive.Add(Path("a.txt").c_str(), "", false));
  archive.Close();

  // The fields are name, extra text, stored data, original size and flags; 2 is the raw method, so
  // the stored data is the content itself.
  Bytes expected = ArchiveBytes({{"a.txt", "", ToBytes("abc"), 3, 2}});
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // A date is four bytes: the year with its low byte first, the month counted from zero as in
  // tm_mon, and the day. For 2001 the year bytes are D1 07.
  const uint8_t date[4] = {uint8_t((utc.tm_year + 1900) & 0xFF), uint8_t((utc.tm_year + 1900) >> 8),
                           uint8_t(utc.tm_mon), uint8_t(utc.tm_mday)};
  // The header holds two dates side by side, at 12 and 16, and a newly made archive has today's in
  // both. The entry's own date is left as ArchiveBytes writes it.
  std::copy(date, date + 4, expected.begin() + 12);
  std::copy(date, date + 4, expected.begin() + 16);
  ASSERT_EQ(expected.size(), 138u);
  EXPECT_EQ(ReadFileBytes(Path("new.ks")), expected);
}

TEST_F(ArchiveRead, MissingFileIsCreatedEmpty) {
  ASSERT_TRUE(archive.Open(Path("fresh.ks").c_str()));
  EXPECT_TRUE(archive.WasCreated());
  EXPECT_FALSE(archive.IsReadOnly());
  EXPECT_EQ(archive.Entries()->Count(), 0);
  const Bytes file = ReadFileBytes(Path("fresh.ks"));
  ASSERT_EQ(file.size(), 64u);
  const Bytes header = ArchiveHeaderBytes(0);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 12), Bytes(header.begin(), header.begin() + 12));
  // The dates depend on the day of the run, so they are compared with each other instead of with a
  // fixed value.
  EXPECT_EQ(Bytes(file.begin() + 12, file.begin() + 16),
            Bytes(file.begin() + 16, file.begin() + 20));
  // These 44 bytes run from the entry count at 20 to the end of the 64-byte header, so an empty
  // archive is zero from there on.
  EXPECT_EQ(Bytes(file.begin() + 20, file.end()), Bytes(44, 0));
}

TEST_F(ArchiveRead, EmptyArchiveOpensWithEmptyDirectory) {
  ASSERT_TRUE(OpenBytes(ArchiveHeaderBytes(0)));
  EXPECT_FALSE(archive.WasCreated());
  EXPECT_EQ(archive.Entries()->Count(), 0);
  EXPECT_EQ(archive.Find("x"), -1);
  EXPECT_EQ(archive.EntrySize("x"), -1);
  EXPECT_EQ(archive.Read("x"), nullptr);
}

// An existing file that isn't an archive must not be treated like a missing one, which Open would
// create. Even an empty file is refused, and its bytes are compared afterwards to show that
// nothing was written.
TEST_F(ArchiveRead, NonArchivesAreRefusedAndLeftAlone) {
  const Bytes header = ArchiveHeaderBytes(0);
  Bytes wrong_magic = header;
  wrong_magic[1] = 'k';
  // The good version is stored as 00 00 01 00 at offset 8. Moving the 1 to the last byte gives
  // what a writer of the opposite byte order might produce, and it must not be accepted.
  Bytes swapped_version = ArchiveHeaderBytes(0);
  swapped_version[10] = 0;
  swapped_version[11] = 1;
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty file", {}},
      {"63 bytes", Bytes(header.begin(), header.end() - 1)},
      {"wrong magic", wrong_magic},
      {"version 65537", ArchiveHeaderBytes(0, 65537)},
      {"version bytes 00 00 00 01", swapped_version},
      {"text", ToBytes(std::string(100, 'x'))},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(OpenBytes(c.bytes)) << c.what;
    EXPECT_EQ(archive.LastError(), ArchiveError::NotArchive) << c.what;
    EXPECT_FALSE(archive.IsOpen()) << c.what;
    EXPECT_EQ(archive.Entries(), nullptr);
    EXPECT_EQ(ReadFileBytes(Path("a.ks")), c.bytes) << c.what;
  }
}

// Open creates a missing file but not a missing folder, so this path fails with NotFound. The
// successful Open that follows must clear that reason.
TEST_F(ArchiveRead, OpenThatCannotOpenOrCreateSaysWhy) {
  EXPECT_FALSE(archive.Open(Path("no/such/folder.ks").c_str()));
  EXPECT_EQ(archive.LastError(), ArchiveError::NotFound);
  EXPECT_FALSE(archive.IsOpen());
  ASSERT_TRUE(OpenBytes(ArchiveHeaderBytes(0)));
  EXPECT_EQ(archive.LastError(), ArchiveError::None);
}

TEST_F(ArchiveRead, DirectoryRecordsEveryField) {
  Bytes archive_bytes = ArchiveBytes(
      {{"one.bin", "first", ToBytes("12345"), 5, 2}, {"two", "", ToBytes("xy"), 2, 2}});
  archive_bytes[64 + 16] = 0xD1;  // a Date in the first FileHeader
  archive_bytes[64 + 17] = 0x07;
  archive_bytes[64 + 18] = 2;
  archive_bytes[64 + 19] = 3;
  archive_bytes.insert(archive_bytes.end(), {'t', 'a', 'i', 'l'});  // never looked at
  ASSERT_TRUE(OpenBytes(archive_bytes));
  const EntryList& list = *archive.Entries();
  ASSERT_EQ(list.Count(), 2);
  const KistelEntry& first = *list.At(0);
  EXPECT_EQ(first.Name, "one.bin");
  EXPECT_EQ(first.Extra, "first");
  // Offset is where the entry's own header starts, not its data; the first entry follows the
  // 64-byte archive header directly.
  EXPECT_EQ(first.Offset, 64);
  EXPECT_EQ(first.Packedsize, 5u);
  EXPECT_EQ(first.Date.Year, 2001);
  EXPECT_EQ(first.Date.Month, 2);
  EXPECT_EQ(first.Date.Day, 3);
  // The second entry starts after the first one's 66 fixed bytes, 7 of name, 5 of extra text and 5
  // of data, at 64 + 83 = 147.
  EXPECT_EQ(list.At(1)->Offset, 64 + 66 + 7 + 5 + 5);
  EXPECT_EQ(list.At(2), nullptr);
  EXPECT_EQ(ReadEntry("one.bin"), ToBytes("12345"));
  EXPECT_EQ(ReadEntry("two"), ToBytes("xy"));
}

// Two names that differ in case are separate entries. A different case, a folder in front or a
// shortened name finds nothing.
TEST_F(ArchiveRead, LookUpIsExact) {
  ASSERT_TRUE(OpenBytes(
      ArchiveBytes({{"Bg.tga", "", ToBytes("1"), 1, 2}, {"bg.tga", "", ToBytes("2"), 1, 2}})));
  EXPECT_EQ(archive.Find("Bg.tga"), 0);
  EXPECT_EQ(archive.Find("bg.tga"), 1);
  EXPECT_EQ(archive.Find("BG.TGA"), -1);
  EXPECT_EQ(archive.Find("data/bg.tga"), -1);
  EXPECT_EQ(archive.Find("bg.tg"), -1);
}

// When several method bits are set, raw (2) wins over VORN (1), and VORN over zlib (4). So 3 and 6
// hold plain content and 5 holds a VORN stream; testing the bits in another order would send those
// bytes to the wrong decoder.
TEST_F(ArchiveRead, FlagsAreTestedAsBitsRawVornZlib) {
  const Bytes content = TextLike(3000, 4);
  const Bytes vorn = VornOf(content);
  const Bytes zlib = ZlibOf(content);
  const uint32_t size = uint32_t(content.size());
  ASSERT_TRUE(OpenBytes(ArchiveBytes({
      {"raw", "", content, size, 2},
      {"vorn", "", vorn, size, 1},
      {"zlib", "", zlib, size, 4},
      {"flags3", "", content, size, 3},
      {"flags5", "", vorn, size, 5},
      {"flags6", "", content, size, 6},
      {"flags8", "", content, size, 8},
      {"flags0", "", content, size, 0},
      {"empty", "", {}, 0, 2},
  })));
  for (const char* name : {"raw", "vorn", "zlib", "flags3", "flags5", "flags6"})
    EXPECT_EQ(ReadEntry(name), content) << name;
  // With no known method bit the data can't be read, yet the entry stays listed and its size can
  // still be asked for.
  for (const char* name : {"flags8", "flags0"}) {
    EXPECT_EQ(archive.Read(name), nullptr) << name;
    EXPECT_EQ(archive.LastError(), ArchiveError::UnknownMethod) << name;
    EXPECT_EQ(archive.EntrySize(name), int64_t(size)) << name;
  }
  // The starting value of 99 shows that Read really sets the length to 0. An empty entry gives a
  // buffer that isn't null, since null means failure.
  size_t length = 99;
  OwnedBuffer empty = archive.Read("empty", length);
  EXPECT_NE(empty, nullptr);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(archive.LastError(), ArchiveError::None);
  EXPECT_EQ(archive.EntrySize("empty"), 0);
}

// Each entry has a sound place in the directory, so Open accepts the archive, and the damage is
// found when that entry is read. The others remain readable.
TEST_F(ArchiveRead, UnreadableEntriesGiveNull) {
  const Bytes content = TextLike(500, 8);
  const uint32_t size = uint32_t(content.size());
  Bytes bad_zlib = ZlibOf(content);
  bad_zlib[bad_zlib.size() / 2] ^= 0x55;
  Bytes not_vorn = VornOf(content);
  not_vorn[0] = 'W';
  ASSERT_TRUE(OpenBytes(ArchiveBytes({
      {"bad zlib", "", bad_zlib, size, 4},
      {"zlib shorter than stated", "", ZlibOf(content), size + 10, 4},
      {"vorn length differs", "", VornOf(content), size + 1, 1},
      {"not vorn", "", not_vorn, size, 1},
      {"raw cut short by the end", "", ToBytes("abc"), 10, 2},
      {"good", "", ToBytes("fine"), 4, 2},
  })));
  // The loop stops one short of the end because the last entry is the good one, read after each
  // failure.
  for (int32_t i = 0; i + 1 < archive.Entries()->Count(); ++i) {
    const char* name = archive.Entries()->At(i)->Name.c_str();
    size_t length = 77;
    EXPECT_EQ(archive.Read(name, length), nullptr) << name;
    EXPECT_EQ(archive.LastError(), ArchiveError::Damaged) << name;
    // A failed read must leave the caller's length as it was, here 77.
    EXPECT_EQ(length, 77u) << name;
    // A success after a failure leaves no stale reason behind.
    ASSERT_NE(archive.Read("good", length), nullptr);
    EXPECT_EQ(archive.LastError(), ArchiveError::None);
    EXPECT_EQ(length, 4u);
  }
  EXPECT_EQ(archive.Read("absent"), nullptr);
  EXPECT_EQ(archive.LastError(), ArchiveError::NotFound);
}

// Sizes that no stored data can be true to are damage, found before anything
// is allocated by them. Under a ceiling far below what they claim, each archive
// is refused by Open, or its entry reads as Damaged: never as out of memory,
// which is what an allocation of the claimed size gives there.
TEST_F(ArchiveRead, ImpossibleSizesAreDamagedBeforeAnythingIsAllocated) {
  const auto put32 = [](Bytes& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(value >> (8 * i));
  };
  // One entry named "x" whose file header then says Entrysize and Packedsize.
  const auto claiming = [&](uint32_t entry_size, uint32_t packed) {
    Bytes bytes = ArchiveBytes({{"x", "", RandomBytes(790, 5), 790, 4}});
    put32(bytes, 64, entry_size);
    put32(bytes, 64 + 8, packed);
    return bytes;
  };
  Bytes vorn_claim = VornOf(TextLike(600, 2));
  // Bytes 4 to 7 of the stream hold its unpacked length. Stream and directory now claim the same
  // size, so comparing the two can't expose the entry; the claim has to be weighed against the
  // data present.
  put32(vorn_claim, 4, 0xF0000000u);

  const struct {
    const char* what;
    Bytes bytes;
    bool refused_by_open;
  } cases[] = {
      // 921 bytes, as a fuzzer found it: deflate's 790 bytes make at most 1032 times as many.
      {"zlib entry claiming 3.9 GB", ArchiveBytes({{"x", "", RandomBytes(790, 5), 4162846720u, 4}}),
       false},
      {"VORN entry claiming 4 GB", ArchiveBytes({{"x", "", vorn_claim, 0xF0000000u, 1}}), false},
      {"Packedsize of 2 GB in a file of 1 KB", claiming(0x7FFFFF00u + 67, 0x7FFFFF00u), true},
      // 67 + 0xFFFFFFFF is 66 in 32 bits: a walk that added in 32 bits would take it.
      {"Packedsize of 4 GB, Entrysize its 32-bit sum", claiming(66, 0xFFFFFFFFu), true},
  };
  for (const auto& c : cases) {
    WriteFileBytes(Path("a.ks"), c.bytes);
    // The cap lasts for one round and starts after the file is written, so it covers Open and
    // Read. At 256 MB it is well below each claimed size.
    const MemoryCap cap(size_t{256} << 20);
    const bool opened = archive.Open(Path("a.ks").c_str());
    EXPECT_EQ(opened, !c.refused_by_open) << c.what;
    if (opened) {
      size_t length = 77;
      EXPECT_EQ(archive.Read("x", length), nullptr) << c.what;
      EXPECT_EQ(length, 77u) << c.what;
    }
    // Checked for both outcomes: the reason comes from Open if that refused the archive, and from
    // Read otherwise.
    EXPECT_EQ(archive.LastError(), ArchiveError::Damaged)
        << c.what << ": " << ArchiveErrorText(archive.LastError());
    archive.Close();
  }
}

// The ratio that bounds a zlib entry is deflate's own: the most compressible
// content, at more than 1026 : 1, still reads.
TEST_F(ArchiveRead, ZlibAtDeflatesBestRatioReads) {
  const Bytes zeros(size_t{4} << 20, 0);
  uLongf length = compressBound(uLong(zeros.size()));
  Bytes packed(length);
  ASSERT_EQ(compress2(packed.data(), &length, zeros.data(), uLong(zeros.size()), 9), Z_OK);
  packed.resize(length);
  // Makes sure the sample is extreme enough to test the bound: 4194304 zeros must pack into 4088
  // bytes or fewer.
  ASSERT_GT(zeros.size(), packed.size() * 1026);
  ASSERT_TRUE(OpenBytes(ArchiveBytes({{"zeros", "", packed, uint32_t(zeros.size()), 4}})));
  EXPECT_EQ(ReadEntry("zeros"), zeros);
}

TEST_F(ArchiveRead, DamagedArchivesAreRefusedWhole) {
  const RawEntry good{"good", "", ToBytes("fine"), 4, 2};
  // Puts a broken entry after a good one and raises the count at offset 20 to 2, so the walk has
  // to reach it. One bad entry refuses the whole archive, including the good one.
  auto with_second = [&](const Bytes& second) {
    Bytes bytes = ArchiveBytes({good});
    bytes[20] = 2;
    bytes.insert(bytes.end(), second.begin(), second.end());
    return bytes;
  };
  Bytes no_zeros = EntryBytes({"name", "", ToBytes("data"), 4, 2});
  // The first 64 bytes are the entry's fixed fields and stay intact. After them no zero is left to
  // end either string, so a search for one must stop at the entry's end.
  for (size_t i = 64; i < no_zeros.size(); ++i)
    if (no_zeros[i] == 0) no_zeros[i] = 'z';
  // With no data, the entry's last byte is the zero that ends the extra text. Overwriting it
  // leaves the name ended and the extra text open.
  Bytes one_zero = EntryBytes({"name", "extra", {}, 0, 2});
  one_zero.back() = 'z';
  Bytes past_end = EntryBytes({"name", "", ToBytes("data"), 4, 2});
  past_end.resize(past_end.size() - 1);
  Bytes negative_count = ArchiveBytes({good});
  // The count is signed, so four FF bytes read as -1.
  negative_count[20] = negative_count[21] = negative_count[22] = negative_count[23] = 0xFF;

  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"Entrysize below 66 + Packedsize",
       with_second(EntryBytes({"n", "", ToBytes("data"), 4, 2, 69}))},
      {"Entrysize zero", with_second(EntryBytes({"n", "", ToBytes("data"), 4, 2, 0}))},
      {"Entrysize huge", with_second(EntryBytes({"n", "", ToBytes("data"), 4, 2, 0xFFFFFFF0}))},
      {"strings without zeros", with_second(no_zeros)},
      {"strings with one zero", with_second(one_zero)},
      {"entry past the end", with_second(past_end)},
      {"header cut short", with_second(Bytes(30, 0))},
      {"more entries counted than present", with_second({})},
      {"negative count", negative_count},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(OpenBytes(c.bytes)) << c.what;
    EXPECT_EQ(archive.LastError(), ArchiveError::Damaged) << c.what;
    EXPECT_FALSE(archive.IsOpen()) << c.what;
  }
}

// Random damage anywhere in an archive: it opens or is refused, and every
// entry it then lists reads as something or nothing, within bounds, with a
// reason whenever it fails. zlib's checksum makes a damaged zlib entry read
// as its content or not at all.
TEST_F(ArchiveRead, RandomDamageNeverMisbehaves) {
  const Bytes text = TextLike(2000, 6);
  const Bytes original = ArchiveBytes({{"raw", "x", text, uint32_t(text.size()), 2},
                                       {"vorn", "", VornOf(text), uint32_t(text.size()), 1},
                                       {"zlib", "yy", ZlibOf(text), uint32_t(text.size()), 4}});
  // The fixed seed repeats the same damage on each run, so a failing round can be reproduced.
  std::mt19937 rng(3);
  for (int round = 0; round < 1500; ++round) {
    Bytes damaged = original;
    for (int hits = 1 + int(rng() % 3); hits > 0; --hits) {
      // One hit in four lands in the first 20 bytes of the first entry's header, among them its
      // sizes. Evenly spread hits would mostly fall in the data and seldom test the directory
      // walk.
      const size_t at =
          rng() % 4 == 0 ? 64 + rng() % 20 : rng() % damaged.size();  // favour the first FileHeader
      damaged[at] = uint8_t(rng());
    }
    // About one round in five also cuts the file at a random length, which can be zero.
    if (rng() % 5 == 0) damaged.resize(rng() % damaged.size());
    if (!OpenBytes(damaged)) {
      const ArchiveError why = archive.LastError();
      EXPECT_TRUE(why == ArchiveError::NotArchive || why == ArchiveError::Damaged)
          << ArchiveErrorText(why);
      continue;
    }
    for (int32_t i = 0; i < archive.Entries()->Count(); ++i) {
      const KistelEntry& e = *archive.Entries()->At(i);
      OwnedBuffer data = archive.Read(e.Name.c_str());
      // A failure always has a reason, a success never.
      EXPECT_EQ(bool(data), archive.LastError() == ArchiveError::None)
          << ArchiveErrorText(archive.LastError());
      // The flags must equal the zlib value exactly, since a further bit such as raw would choose
      // another method, which has no such checksum to rely on.
      if (data && e.Flags == uint32_t(MethodZlib) && e.Originalsize == text.size()) {
        EXPECT_EQ(Bytes(data.get(), data.get() + e.Originalsize), text);
      }
    }
    archive.Close();
  }
}

TEST_F(ArchiveRead, CloseMakesItClosedAndIsRepeatable) {
  ASSERT_TRUE(OpenBytes(ArchiveBytes({{"x", "", ToBytes("1"), 1, 2}})));
  EXPECT_TRUE(archive.Close());
  EXPECT_FALSE(archive.IsOpen());
  EXPECT_EQ(archive.Entries(), nullptr);
  EXPECT_EQ(archive.Find("x"), -1);
  EXPECT_EQ(archive.Read("x"), nullptr);
  // Closing an archive that is already closed still reports success.
  EXPECT_TRUE(archive.Close());
}

TEST_F(ArchiveRead, SameFilesGiveArchivesDifferingOnlyInDates) {
  WriteFileBytes(Path("f1"), TextLike(2000, 1));
  WriteFileBytes(Path("f2"), RandomBytes(300, 2));
  for (const char* name : {"x.ks", "y.ks"}) {
    // Declared inside the loop so that each archive is destroyed before the next begins and before
    // both files are read back.
    KistelArchive a;
    ASSERT_TRUE(a.Open(Path(name).c_str()));
    for (int32_t method : {MethodVorn, MethodZlib}) {
      a.SetMethod(method);
      CaptureLog([&] { a.Add(Path(method == MethodVorn ? "f1" : "f2").c_str(), "e", false); });
    }
  }
  Bytes x = ReadFileBytes(Path("x.ks")), y = ReadFileBytes(Path("y.ks"));
  ASSERT_EQ(x.size(), y.size());
  // Clears the two header dates at 12 to 19, so the comparison also holds if the day changes
  // between the two archives. The rest, packed data included, must be identical.
  std::fill(x.begin() + 12, x.begin() + 20, 0);
  std::fill(y.begin() + 12, y.begin() + 20, 0);
  EXPECT_EQ(x, y);
}

// Find answers from a hash index beside the list: through appends, duplicate
// names, removals and refused removals, the list must hold what a plain
// vector of names holds, in the same order, and Find must agree with a scan
// for the first exact match.
TEST(EntryList, MatchesAPlainListThroughChanges) {
  auto Name = [](uint32_t k) { return std::string(1, 'n').append(std::to_string(k)); };
  EntryList list;
  std::vector<std::string> model;
  // The reference answer: the position of the first exact match, or -1. With duplicate names, Find
  // must give the lowest index too.
  auto scan = [&](const std::string& name) {
    const auto at = std::find(model.begin(), model.end(), name);
    return at == model.end() ? -1 : int32_t(at - model.begin());
  };
  std::mt19937 rng(5);
  for (int step = 0; step < 2000; ++step) {
    const int32_t count = list.Count();
    if (step % 11 == 10) {
      // Odd steps try -1 and even steps the count itself, the nearest invalid index on each side.
      // The model isn't touched, so a refused removal that changed the list would show up below.
      EXPECT_FALSE(list.Remove(step % 2 ? -1 : count)) << step;
    } else if (step % 5 == 4 && count > 0) {
      // Removing from the middle moves later entries down by one, so an index that kept their old
      // positions would disagree with the scan.
      const int32_t index = int32_t(rng() % uint32_t(count));
      ASSERT_TRUE(list.Remove(index));
      model.erase(model.begin() + index);
    } else {
      // There are 1455 appends from just 300 names, so duplicates are certain and removals often
      // hit one of several equal names.
      model.push_back(Name(rng() % 300));
      list.Append(KistelEntry{model.back(), "", 0, 0, 0, {}, 2});
    }
    ASSERT_EQ(list.Count(), int32_t(model.size())) << step;
    // The full comparison runs on every seventh step; the count is checked on each.
    if (step % 7 != 0) continue;
    for (int32_t i = 0; i < list.Count(); ++i)
      ASSERT_EQ(list.At(i)->Name, model[size_t(i)]) << step;
    EXPECT_EQ(list.At(list.Count()), nullptr);
    EXPECT_EQ(list.At(-1), nullptr);
    // The probes are a name that may be present, one that can't be, and one with a capital letter,
    // which must not match n1.
    for (const std::string& probe : {Name(rng() % 300), std::string("absent"), std::string("N1")})
      ASSERT_EQ(list.Find(probe), scan(probe)) << probe << " at step " << step;
  }
}

// The directory walk reads ahead in blocks: entries whose data is larger than
// a block, and many small ones after them, must all come out whole.
TEST_F(ArchiveRead, DirectoryWalkAcrossLargeAndManyEntries) {
  std::vector<RawEntry> entries;
  for (int i = 0; i < 3; ++i)
    entries.push_back({"big" + std::to_string(i), std::string(300, 'x'),
                       RandomBytes(200000, uint32_t(i)), 200000, 2});
  // Data lengths cycle from 0 to 49 and every third entry has extra text, so entry sizes vary and
  // block ends can fall at many different places inside an entry.
  for (int i = 0; i < 2000; ++i) {
    const Bytes data = RandomBytes(size_t(i % 50), uint32_t(i));
    entries.push_back(
        {"small" + std::to_string(i), i % 3 ? "" : "extra", data, uint32_t(data.size()), 2});
  }
  ASSERT_TRUE(OpenBytes(ArchiveBytes(entries)));
  ASSERT_EQ(archive.Entries()->Count(), int32_t(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    const KistelEntry& e = *archive.Entries()->At(int32_t(i));
    ASSERT_EQ(e.Name, entries[i].name);
    ASSERT_EQ(e.Extra, entries[i].extra);
    // The names are all different here, so Find must return the entry's own position.
    ASSERT_EQ(archive.Find(e.Name.c_str()), int32_t(i));
    ASSERT_EQ(ReadEntry(e.Name.c_str()), entries[i].data) << e.Name;
  }
}

}  // namespace
