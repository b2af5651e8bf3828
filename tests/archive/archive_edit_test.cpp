// Adding, deleting and extracting entries; write faults and read-only archives.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "kistel_archive.h"
#include "test_support.h"

namespace {

std::string Numbered(char prefix, int i) {
  std::string name(1, prefix);
  name += std::to_string(i);
  return name;
}

class ArchiveEdit : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    ASSERT_TRUE(archive.Open(Path("a.ks").c_str()));
  }
  // Writes a source file and adds it with the given method; output is captured.
  bool AddFile(const std::string& name, const Bytes& data, int32_t method, bool check = false,
               const char* extra = "", std::string* printed = nullptr) {
    WriteFileBytes(Path(name), data);
    archive.SetMethod(method);
    bool added = false;
    const std::string out = CaptureStdout([&] { added = archive.Add(Path(name).c_str(), extra, check); });
    if (printed) *printed = out;
    return added;
  }
  Bytes Content(const char* name) {
    OwnedBuffer data = archive.Read(name);
    if (!data) return ToBytes("<unreadable>");
    return Bytes(data.get(), data.get() + archive.EntrySize(name));
  }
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
      const std::string name = Numbered('f', n++);
      if (method == MethodZlib && content.size() <= 4) continue;
      ASSERT_TRUE(AddFile(name, content, method, false, "x")) << name;
      EXPECT_EQ(Entry(name.c_str()).Flags, uint32_t(method));
      EXPECT_EQ(Entry(name.c_str()).Originalsize, content.size());
    }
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
  EXPECT_EQ(two.Offset, 64 + 66 + 3 + 4 + 5);
  EXPECT_EQ(file.size(), size_t(two.Offset) + 66 + 3 + two.Packedsize);
  EXPECT_EQ(file[20], 2);  // EntryCount
  EXPECT_EQ(Bytes(file.begin() + 64 + 16, file.begin() + 128), Bytes(48, 0));  // Date and reserve
  EXPECT_EQ(Entry("one").Date.Year, 0);
}

TEST_F(ArchiveEdit, EmptyFileStoredRawHasNoData) {
  ASSERT_TRUE(AddFile("empty", {}, MethodRaw));
  EXPECT_EQ(Entry("empty").Packedsize, 0u);
  EXPECT_EQ(FileBytes().size(), 64u + 66 + 5);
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
  const struct {
    const char* what;
    std::string path;
    int32_t method;
    Bytes data;
  } cases[] = {
      {"same base name, slash", Path("data/bg.tga"), MethodRaw, {}},
      {"same base name, backslash", Path("data\\bg.tga"), MethodRaw, {}},
      {"missing source", Path("nowhere.bin"), MethodRaw, {}},
      {"unknown method 3", Path("data/new.bin"), 3, {}},
      {"unknown method 0", Path("data/new.bin"), 0, {}},
      {"zlib of an empty file", Path("e0"), MethodZlib, Bytes{}},
      {"zlib of 4 bytes", Path("e4"), MethodZlib, ToBytes("abcd")},
      {"zlib of 6 random bytes", Path("r6"), MethodZlib, RandomBytes(6, 1)},
  };
  for (const auto& c : cases) {
    if (!c.data.empty() || c.path.find("/e0") != std::string::npos) WriteFileBytes(c.path, c.data);
    archive.SetMethod(c.method);
    EXPECT_FALSE(archive.Add(c.path.c_str(), "", true)) << c.what;
    EXPECT_EQ(FileBytes(), before) << c.what;
    EXPECT_EQ(archive.Entries()->Count(), 1) << c.what;
  }
}

TEST_F(ArchiveEdit, PathWithoutSeparatorIsTheName) {
  WriteFileBytes(Path("plain.txt"), ToBytes("x"));
  ASSERT_EQ(chdir(Path().c_str()), 0);
  archive.SetMethod(MethodRaw);
  EXPECT_TRUE(archive.Add("plain.txt", "", false));
  EXPECT_EQ(archive.Find("plain.txt"), 0);
}

// With the check flag, stored data bigger than the file is replaced by a raw copy.
TEST_F(ArchiveEdit, CheckFlagStoresRawWhenCompressionGrows) {
  const Bytes noise = RandomBytes(4000, 5);
  const Bytes text = TextLike(4000, 5);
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
    EXPECT_EQ(printed.find("fh.Entrysize") != std::string::npos, c.deletes) << c.name;
    EXPECT_EQ(archive.Method(), c.method);
  }
  archive.Close();
  ASSERT_TRUE(archive.Open(Path("a.ks").c_str()));
  EXPECT_EQ(archive.Entries()->Count(), 7);
}

// Deleting any entry leaves exactly the archive built without it.
TEST_F(ArchiveEdit, DeletionLeavesTheArchiveWithoutTheEntry) {
  const Bytes contents[] = {TextLike(5000, 1), ToBytes("short"), RandomBytes(150000, 2), TextLike(3000, 3)};
  const int32_t methods[] = {MethodZlib, MethodRaw, MethodRaw, MethodVorn};
  for (int victim = 0; victim < 4; ++victim) {
    for (const char* name : {"a.ks", "b.ks"}) std::filesystem::remove(Path(name));
    KistelArchive full, without;
    ASSERT_TRUE(full.Open(Path("a.ks").c_str()));
    ASSERT_TRUE(without.Open(Path("b.ks").c_str()));
    for (int i = 0; i < 4; ++i) {
      const std::string file = Path(Numbered('c', i));
      WriteFileBytes(file, contents[i]);
      full.SetMethod(methods[i]);
      without.SetMethod(methods[i]);
      CaptureStdout([&] {
        EXPECT_TRUE(full.Add(file.c_str(), "extra", false));
        if (i != victim) {
          EXPECT_TRUE(without.Add(file.c_str(), "extra", false));
        }
      });
    }
    const std::string name = Numbered('c', victim);
    CaptureStdout([&] { EXPECT_TRUE(full.Delete(name.c_str())); });
    Bytes a = ReadFileBytes(Path("a.ks")), b = ReadFileBytes(Path("b.ks"));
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
      EXPECT_EQ(full.Entries()->At(full.Find(other.c_str()))->Offset,
                without.Entries()->At(without.Find(other.c_str()))->Offset);
    }
  }
}

TEST_F(ArchiveEdit, DeleteAtPrintsThreeLines) {
  ASSERT_TRUE(AddFile("first", ToBytes("abc"), MethodRaw, false, "xy"));
  ASSERT_TRUE(AddFile("second", ToBytes("defg"), MethodRaw));
  const size_t length = FileBytes().size();
  const std::string printed = CaptureStdout([&] { EXPECT_TRUE(archive.DeleteAt(0)); });
  EXPECT_EQ(printed, "Offset: 0x00000040\nFilesize: " + std::to_string(length) + "\nfh.Entrysize: 76\n");
  const std::string last = CaptureStdout([&] { EXPECT_TRUE(archive.DeleteAt(0)); });
  EXPECT_EQ(last, "Offset: 0x00000040\nFilesize: " + std::to_string(length - 76) + "\nfh.Entrysize: 76\n");
  EXPECT_EQ(FileBytes().size(), 64u);
  EXPECT_EQ(FileBytes()[20], 0);
}

TEST_F(ArchiveEdit, DeletingWhatIsNotThereFails) {
  ASSERT_TRUE(AddFile("x", ToBytes("1"), MethodRaw));
  const Bytes before = FileBytes();
  const std::string printed = CaptureStdout([&] {
    EXPECT_FALSE(archive.Delete("y"));
    EXPECT_FALSE(archive.Delete("X"));
    EXPECT_FALSE(archive.DeleteAt(1));
    EXPECT_FALSE(archive.DeleteAt(-1));
  });
  EXPECT_EQ(printed, "");
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(ArchiveEdit, ClosedArchiveRefusesEverything) {
  archive.Close();
  WriteFileBytes(Path("f"), ToBytes("data"));
  EXPECT_FALSE(archive.Add(Path("f").c_str(), "", false));
  EXPECT_FALSE(archive.Delete("f"));
  EXPECT_FALSE(archive.DeleteAt(0));
  EXPECT_FALSE(archive.Extract("f", Path().c_str()));
}

TEST_F(ArchiveEdit, ExtractWritesTheContent) {
  const Bytes text = TextLike(20000, 9);
  ASSERT_TRUE(AddFile("t.txt", text, MethodVorn));
  std::filesystem::create_directory(Path("out"));
  EXPECT_TRUE(archive.Extract("t.txt", Path("out/").c_str()));
  EXPECT_EQ(ReadFileBytes(Path("out/t.txt")), text);
  EXPECT_TRUE(archive.Extract("t.txt", Path("out").c_str()));  // no separator added
  EXPECT_EQ(ReadFileBytes(Path("outt.txt")), text);
  EXPECT_FALSE(archive.Extract("absent", Path("out/").c_str()));
  EXPECT_FALSE(archive.Extract("t.txt", Path("no/such/dir/").c_str()));
}

TEST_F(ArchiveEdit, ExtractRefusesNamesThatLeaveTheDirectory) {
  archive.Close();
  WriteFileBytes(Path("a.ks"), ArchiveBytes({{"..", "", ToBytes("1"), 1, 2},
                                             {".", "", ToBytes("2"), 1, 2},
                                             {"../escape", "", ToBytes("3"), 1, 2},
                                             {"/tmp/abs", "", ToBytes("4"), 1, 2},
                                             {"sub\\win", "", ToBytes("5"), 1, 2},
                                             {"", "", ToBytes("6"), 1, 2}}));
  ASSERT_TRUE(archive.Open(Path("a.ks").c_str()));
  std::filesystem::create_directories(Path("out/inner"));
  for (const char* name : {"..", ".", "../escape", "/tmp/abs", "sub\\win", ""})
    EXPECT_FALSE(archive.Extract(name, Path("out/inner/").c_str())) << name;
  EXPECT_FALSE(std::filesystem::exists(Path("out/escape")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("out/inner")), {}), 0);
}

TEST_F(ArchiveEdit, WriteHeaderStoresTheCount) {
  ASSERT_TRUE(AddFile("x", ToBytes("1"), MethodRaw));
  Bytes file = FileBytes();
  file[20] = 9;
  WriteFileBytes(Path("a.ks"), file);
  archive.WriteHeader();
  EXPECT_EQ(FileBytes()[20], 1);
}

// Runs f in a child process that may not make files longer than limit bytes.
bool InChildWithFileLimit(rlim_t limit, const std::function<bool()>& f) {
  fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit r{limit, limit};
    setrlimit(RLIMIT_FSIZE, &r);
    _exit(f() ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(ArchiveEdit, FailedWritesKeepTheArchiveIntact) {
  ASSERT_TRUE(AddFile("keep1", TextLike(3000, 1), MethodZlib));
  ASSERT_TRUE(AddFile("keep2", RandomBytes(2000, 2), MethodRaw));
  const Bytes before = FileBytes();
  const rlim_t limit = before.size() + 1000;
  WriteFileBytes(Path("big"), RandomBytes(200000, 3));
  WriteFileBytes(Path("bigtext"), TextLike(200000, 3));
  for (int32_t method : {MethodRaw, MethodVorn, MethodZlib}) {
    const char* source = method == MethodRaw ? "big" : "bigtext";
    archive.SetMethod(method);
    EXPECT_TRUE(InChildWithFileLimit(limit, [&] {
      bool added = true;
      CaptureStdout([&] { added = archive.Add(Path(source).c_str(), "", false); });
      return !added;
    })) << method;
    EXPECT_EQ(FileBytes(), before) << method;
  }
  KistelArchive reopened;
  ASSERT_TRUE(reopened.Open(Path("a.ks").c_str()));
  EXPECT_EQ(reopened.Entries()->Count(), 2);
}

TEST_F(ArchiveEdit, FailedCompactionPutsEverythingBack) {
  const Bytes one = RandomBytes(100000, 1), two = RandomBytes(150000, 2), three = TextLike(5000, 3);
  ASSERT_TRUE(AddFile("one", one, MethodRaw));
  ASSERT_TRUE(AddFile("two", two, MethodRaw));
  ASSERT_TRUE(AddFile("three", three, MethodZlib));
  const Bytes before = FileBytes();
  // Moving "two" down over "one" has to write beyond the limit and fails there.
  EXPECT_TRUE(InChildWithFileLimit(120000, [&] {
    bool deleted = true;
    CaptureStdout([&] { deleted = archive.Delete("one"); });
    return !deleted;
  }));
  EXPECT_EQ(FileBytes(), before);
  KistelArchive reopened;
  ASSERT_TRUE(reopened.Open(Path("a.ks").c_str()));
  ASSERT_EQ(reopened.Entries()->Count(), 3);
  OwnedBuffer data = reopened.Read("two");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(Bytes(data.get(), data.get() + two.size()), two);
}

// A write-protected archive opens for reading only. Root ignores file modes,
// so then the check runs in a child that gives up root first.
TEST_F(ArchiveEdit, WriteProtectedArchiveOpensReadOnly) {
  ASSERT_TRUE(AddFile("x", ToBytes("content"), MethodRaw));
  archive.Close();
  ASSERT_EQ(chmod(Path("a.ks").c_str(), 0444), 0);
  ASSERT_EQ(chmod(Path().c_str(), 0755), 0);
  const Bytes before = FileBytes();
  auto check = [&] {
    KistelArchive ro;
    if (!ro.Open(Path("a.ks").c_str()) || !ro.IsReadOnly() || ro.WasCreated()) return false;
    OwnedBuffer data = ro.Read("x");
    if (!data || std::string(data.get(), data.get() + 7) != "content") return false;
    WriteFileBytes(Path("y"), ToBytes("1"));
    return !ro.Add(Path("x").c_str(), "", false) && !ro.Delete("x") && !ro.DeleteAt(0);
  };
  if (access(Path("a.ks").c_str(), W_OK) != 0) {
    EXPECT_TRUE(check());
  } else {
    fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
      _exit(check() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot drop root";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(FileBytes(), before);
}

}  // namespace
