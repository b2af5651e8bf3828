// An archive file that can only be opened for reading refuses every change,
// whatever the method, with the reason "read-only", and reads every entry
// normally; one that cannot be opened at all is refused as "permission
// denied". Root ignores file modes, so the checks run in a child that gives up
// root first.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "archive_fault_support.h"
#include "kistel_archive.h"

using namespace zemlo99;

namespace {

class ReadOnlyArchive : public ScratchDir {};

TEST_F(ReadOnlyArchive, RefusesEveryChangeAndReadsNormally) {
  std::vector<ExpectedEntry> entries;
  {
    KistelArchive archive;
    ASSERT_TRUE(archive.Open(Path("a.ks").c_str()));
    int i = 0;
    for (int32_t method : {MethodRaw, MethodVorn, MethodZlib}) {
      const std::string name = NumberedName("e", i);
      entries.emplace_back(name, TextLike(5000, uint32_t(++i)));
      WriteFileBytes(Path(name), entries.back().second);
      archive.SetMethod(method);
      CaptureLog([&] { ASSERT_TRUE(archive.Add(Path(name).c_str(), "", false)); });
    }
  }
  WriteFileBytes(Path("new"), ToBytes("new content"));
  WriteFileBytes(Path("locked.ks"), ReadFileBytes(Path("a.ks")));
  ASSERT_EQ(chmod(Path("locked.ks").c_str(), 0), 0);
  ASSERT_EQ(chmod(Path("a.ks").c_str(), 0444), 0);
  ASSERT_EQ(chmod(Path().c_str(), 0777), 0);
  const Bytes before = ReadFileBytes(Path("a.ks"));

  // Each failed check is one bit of the child's exit code.
  auto checks = [&]() -> int {
    KistelArchive ro;
    if (!ro.Open(Path("a.ks").c_str())) return 1;
    int failed = 0;
    if (!ro.IsReadOnly() || ro.WasCreated()) failed |= 2;
    const auto refused = [&](bool changed) {
      return !changed && ro.LastError() == ArchiveError::ReadOnly;
    };
    for (int32_t method : {MethodRaw, MethodVorn, MethodZlib}) {
      ro.SetMethod(method);
      if (!refused(ro.Add(Path("new").c_str(), "", false)) ||
          !refused(ro.Add(Path("new").c_str(), "", true)))
        failed |= 4;
    }
    if (!refused(ro.Delete("e0")) || !refused(ro.DeleteAt(0)) || !refused(ro.DeleteAt(2)))
      failed |= 8;
    ro.WriteHeader();
    if (!ro.Extract("e1", Path("out-").c_str())) failed |= 16;
    ro.Close();
    if (CheckArchive(Path("a.ks"), entries) != "") failed |= 32;
    KistelArchive locked;
    if (locked.Open(Path("locked.ks").c_str()) || locked.LastError() != ArchiveError::AccessDenied)
      failed |= 64;
    return failed;
  };
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
    DiscardLog();
    _exit(checks());
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 100) GTEST_SKIP() << "cannot give up root";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks (bits): 1 open, 2 flags, 4 add, 8 delete, 16 "
                                       "extract, 32 content, 64 locked";
  EXPECT_TRUE(ReadFileBytes(Path("a.ks")) == before);
  EXPECT_EQ(ReadFileBytes(Path("out-e1")), entries[1].second);
}

}  // namespace
