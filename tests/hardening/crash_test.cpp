// An archive survives its writer being killed (SIGKILL) in the middle of Add
// and DeleteAt: afterwards it opens and holds either the entries from before
// the interrupted call or those from after it, each reading back byte for
// byte - with one exception, the in-place compaction of DeleteAt.
//
// The window that cannot be protected: DeleteAt of an entry that is not the
// last moves every later entry down over it, in 64 KiB pieces, before the
// header is rewritten. From the first of those moving writes until the header
// write that follows the last one, the file holds a partly moved tail under a
// header that still counts the deleted entry. A kill there leaves the header
// and every entry before the deleted one intact on disk, but the entries after
// it (L - O - E bytes: file length minus the entry's offset minus its size)
// are half moved, and Open refuses the archive. The window lasts
// ceil((L - O - E) / 65536) moving writes. Without a journal or a second copy
// of the tail, in-place compaction cannot close it; the tests accept exactly
// this state, checked byte for byte, and nothing else.
#include <signal.h>
#include <sys/mman.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>

#include "archive_fault_support.h"
#include "kistel_archive.h"

using namespace zemlo99;

namespace {

constexpr int kPoolSize = 4;
constexpr int32_t kMaxEntries = 7;

// The contents entries are made of: two large raw ones make compaction long.
const std::vector<Bytes>& Pool() {
  static const std::vector<Bytes> pool = {RandomBytes(150000, 1), TextLike(20000, 2),
                                          TextLike(50000, 3), RandomBytes(3000, 4)};
  return pool;
}
int32_t PoolMethod(int id) {
  static constexpr int32_t methods[kPoolSize] = {MethodRaw, MethodVorn, MethodZlib, MethodRaw};
  return methods[id];
}

struct Op {
  bool add = false;
  std::string name;   // added entry
  int content = 0;    // pool index of the added content
  int32_t index = 0;  // deleted entry
};

// The same sequence of additions and deletions from the same seed, in the
// writer and in the checker, with the entries it leaves.
class Plan {
 public:
  explicit Plan(uint32_t seed) : rng_(seed) {}
  Op Next() {
    Op op;
    op.add = entries_.size() < 3 || (entries_.size() < size_t(kMaxEntries) && rng_() % 3 != 0);
    if (op.add) {
      op.content = int(rng_() % kPoolSize);
      op.name = NumberedName("f", serial_++);
      entries_.emplace_back(op.name, Pool()[size_t(op.content)]);
    } else {
      op.index = int32_t(rng_() % entries_.size());
      entries_.erase(entries_.begin() + op.index);
    }
    return op;
  }
  const std::vector<ExpectedEntry>& Entries() const { return entries_; }

 private:
  std::mt19937 rng_;
  std::vector<ExpectedEntry> entries_;
  int serial_ = 0;
};

// Carries out one operation; the source file of an addition is a link to
// its pool file, named as the entry.
bool Apply(KistelArchive& archive, const std::string& dir, const Op& op) {
  if (!op.add) return archive.DeleteAt(op.index);
  const std::string path = dir + op.name;
  unlink(path.c_str());
  if (symlink((dir + "pool" + std::to_string(op.content)).c_str(), path.c_str()) != 0) return false;
  archive.SetMethod(PoolMethod(op.content));
  const bool added = archive.Add(path.c_str(), "", false);
  unlink(path.c_str());
  return added;
}

// True when `after` is `before` (an archive of file length L) caught inside
// the compaction of the entry at `offset` of `entry_size` bytes: header and
// everything before the entry unchanged, then a prefix of the later bytes
// moved down by entry_size, then the rest as it was; the file is L long, or
// already cut to L - entry_size. `moved` tells how far the move had got.
bool IsPartialCompaction(const Bytes& before, const Bytes& after, int64_t offset,
                         int64_t entry_size, int64_t& moved) {
  const int64_t length = int64_t(before.size());
  if (int64_t(after.size()) != length && int64_t(after.size()) != length - entry_size) return false;
  if (!std::equal(before.begin(), before.begin() + offset, after.begin())) return false;
  const int64_t tail = length - offset - entry_size;
  moved = 0;
  while (moved < tail &&
         after[size_t(offset + moved)] == before[size_t(offset + entry_size + moved)])
    ++moved;
  for (int64_t j = offset + moved; j < int64_t(after.size()); ++j)
    if (after[size_t(j)] != before[size_t(j)]) return false;
  return moved > 0;  // before the first moving write the file is simply unchanged
}

class Crash : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    for (int i = 0; i < kPoolSize; ++i)
      WriteFileBytes(Path("pool" + std::to_string(i)), Pool()[size_t(i)]);
  }
  std::string Dir() const { return Path(); }
};

// Where a writer stands: `started` is set before an operation, `done` after it.
struct Progress {
  volatile int32_t opened;  // the archive exists as an empty archive
  volatile int32_t started;
  volatile int32_t done;
};

// A writer runs a random plan and is killed after a random delay, over and
// over (fixed seed). Each time the archive must open with the entries from
// before or after the interrupted operation, unless the kill fell into the
// compaction window, which is then checked against a copy taken just before it.
TEST_F(Crash, RandomKillsLeaveACompleteArchive) {
  auto* progress = static_cast<Progress*>(
      mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(progress, MAP_FAILED);
  std::mt19937 rng(99);
  int clean = 0, in_window = 0;
  int64_t largest_window = 0;
  for (int run = 0; run < 60; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    unlink(Path("a.ks").c_str());
    progress->opened = 0;
    progress->started = -1;
    progress->done = -1;
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
      DiscardLog();
      KistelArchive archive;
      if (!archive.Open(Path("a.ks").c_str())) _exit(2);
      progress->opened = 1;
      Plan plan{uint32_t(run)};
      for (int32_t i = 0;; ++i) {
        const Op op = plan.Next();
        // Before a deletion, a copy of the file to judge a kill in its compaction by.
        if (!op.add) WriteFileBytes(Path("pre.ks"), ReadFileBytes(Path("a.ks")));
        progress->started = i;
        if (!Apply(archive, Dir(), op)) _exit(1);
        progress->done = i;
      }
    }
    // Creating the archive is not one of the operations under test: the clock
    // starts once it exists, so a busy machine cannot move the kill before it.
    while (!progress->opened) {
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the writer could not create the archive";
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + rng() % 60000));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;

    // The plan up to the interrupted operation, and that operation.
    Plan plan{uint32_t(run)};
    std::vector<ExpectedEntry> before_op;
    Op op;
    for (int32_t i = 0; i <= progress->done + 1; ++i) {
      before_op = plan.Entries();
      op = plan.Next();
    }
    const std::vector<ExpectedEntry>& after_op = plan.Entries();
    if (CheckArchive(Path("a.ks"), before_op).empty() ||
        CheckArchive(Path("a.ks"), after_op).empty()) {
      ++clean;
      continue;
    }
    // Only a deletion that is not the last entry may be caught half done.
    ASSERT_FALSE(op.add) << "interrupted Add of " << op.name << ": "
                         << CheckArchive(Path("a.ks"), before_op);
    ASSERT_LT(op.index, int32_t(before_op.size()) - 1) << "interrupted DeleteAt of the last entry";
    KistelArchive pre;
    ASSERT_TRUE(pre.Open(Path("pre.ks").c_str()));
    const KistelEntry& victim = *pre.Entries()->At(op.index);
    const int64_t entry_size = int64_t(kFileHeaderSize) + 2 +
                               int64_t(victim.Name.size() + victim.Extra.size()) +
                               victim.Packedsize;
    int64_t moved = 0;
    EXPECT_TRUE(IsPartialCompaction(ReadFileBytes(Path("pre.ks")), ReadFileBytes(Path("a.ks")),
                                    victim.Offset, entry_size, moved));
    ++in_window;
    largest_window = std::max(
        largest_window, int64_t(ReadFileBytes(Path("pre.ks")).size()) - victim.Offset - entry_size);
  }
  munmap(progress, sizeof(Progress));
  std::printf("kills: %d clean, %d inside a compaction (largest tail %lld bytes)\n", clean,
              in_window, static_cast<long long>(largest_window));
  EXPECT_GT(clean, 0);
}

enum class Traced { kKilled, kFinished, kUntraceable };

// Runs `work` in a traced child and kills it at the entry of its k-th file
// write or truncation (pwrite64, ftruncate), before that call happens.
// kFinished: the child made fewer than k + 1 such calls.
Traced KillAtWrite(int k, const std::function<bool()>& work) {
  constexpr int kNoTrace = 77;
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    DiscardLog();
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(kNoTrace);
    raise(SIGSTOP);
    _exit(work() ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status))
    return WEXITSTATUS(status) == kNoTrace ? Traced::kUntraceable : Traced::kFinished;
  ptrace(PTRACE_SETOPTIONS, pid, nullptr,
         reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
  int seen = 0;
  int signal_to_pass = 0;
  for (;;) {
    ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(intptr_t(signal_to_pass)));
    signal_to_pass = 0;
    if (waitpid(pid, &status, 0) != pid || WIFEXITED(status) || WIFSIGNALED(status))
      return Traced::kFinished;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      signal_to_pass = WSTOPSIG(status);
      continue;
    }
    user_regs_struct regs{};
    ptrace(PTRACE_GETREGS, pid, nullptr, &regs);
    const bool entering = int64_t(regs.rax) == -ENOSYS;
    if (!entering || (regs.orig_rax != SYS_pwrite64 && regs.orig_rax != SYS_ftruncate)) continue;
    if (seen++ == k) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return Traced::kKilled;
    }
  }
}

// Every write and truncation of one operation, in turn, is where its writer
// dies: Add of each method, DeleteAt of the first, a middle and the last entry.
TEST_F(Crash, KillAtEveryWriteOfOneOperation) {
  std::vector<ExpectedEntry> entries;
  {
    KistelArchive archive;
    ASSERT_TRUE(archive.Open(Path("base.ks").c_str()));
    for (int id : {0, 1, 0, 2}) {
      const Op op{true, NumberedName("b", int64_t(entries.size())), id, 0};
      CaptureLog([&] { ASSERT_TRUE(Apply(archive, Dir(), op)); });
      entries.emplace_back(op.name, Pool()[size_t(id)]);
    }
  }
  const Bytes base = ReadFileBytes(Path("base.ks"));
  KistelArchive probe;
  ASSERT_TRUE(probe.Open(Path("base.ks").c_str()));

  std::vector<Op> ops;
  for (int id = 0; id < 3; ++id) ops.push_back(Op{true, NumberedName("n", id), id, 0});
  for (int32_t index : {0, 1, 3}) ops.push_back(Op{false, "", 0, index});
  for (const Op& op : ops) {
    SCOPED_TRACE(op.add ? "Add " + op.name : "DeleteAt " + std::to_string(op.index));
    std::vector<ExpectedEntry> after = entries;
    if (op.add)
      after.emplace_back(op.name, Pool()[size_t(op.content)]);
    else
      after.erase(after.begin() + op.index);
    int k = 0, in_window = 0;
    int64_t tail = 0;
    for (;; ++k) {
      WriteFileBytes(Path("a.ks"), base);
      const Traced traced = KillAtWrite(k, [&] {
        KistelArchive archive;
        return archive.Open(Path("a.ks").c_str()) && Apply(archive, Dir(), op);
      });
      if (traced == Traced::kUntraceable)
        GTEST_SKIP() << "this system does not allow tracing a child";
      if (traced == Traced::kFinished) break;
      if (CheckArchive(Path("a.ks"), entries).empty() || CheckArchive(Path("a.ks"), after).empty())
        continue;
      const bool compaction = !op.add && op.index < int32_t(entries.size()) - 1;
      ASSERT_TRUE(compaction) << "killed at write " << k << ": "
                              << CheckArchive(Path("a.ks"), entries);
      const KistelEntry& victim = *probe.Entries()->At(op.index);
      const int64_t entry_size = int64_t(kFileHeaderSize) + 2 +
                                 int64_t(victim.Name.size() + victim.Extra.size()) +
                                 victim.Packedsize;
      int64_t moved = 0;
      EXPECT_TRUE(
          IsPartialCompaction(base, ReadFileBytes(Path("a.ks")), victim.Offset, entry_size, moved))
          << "killed at write " << k;
      tail = int64_t(base.size()) - victim.Offset - entry_size;
      ++in_window;
    }
    EXPECT_GT(k, 0);
    // Exactly one unprotected kill point per moving write after the first
    // piece, and the one before the header write: as many as the pieces.
    if (in_window > 0) {
      EXPECT_EQ(in_window, (tail + 65535) / 65536);
      std::printf("DeleteAt %d: %d kill points, %d inside the compaction of %lld bytes\n", op.index,
                  k, in_window, static_cast<long long>(tail));
    }
  }
}

}  // namespace
