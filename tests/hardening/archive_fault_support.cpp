// archive_fault_support.cpp - archive work under a file-size limit (a child
// process's or the archive's own), and the archive content check.
#include "archive_fault_support.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>

#include "file_io.h"
#include "kistel_archive.h"

using namespace zemlo99;

std::string LimitKindName(LimitKind kind) {
  return kind == LimitKind::kChildProcess ? "ChildProcess" : "InProcess";
}

std::vector<LimitKind> LimitKinds() {
#ifdef _WIN32
  return {LimitKind::kInProcess};
#else
  return {LimitKind::kChildProcess, LimitKind::kInProcess};
#endif
}

// f's return value comes back whole from an in-process run. From a child only the low 8 bits
// survive, and whatever f changes in memory is lost with the child, so results must travel in the
// return value or in files.
int WithFileLimit(LimitKind kind, int64_t limit, const std::function<int()>& f) {
  if (kind == LimitKind::kInProcess) {
    // DeleteAt's trace lines are not what these tests look at.
    DiscardLog();
    SetFileWriteLimit(limit);
    const int result = f();
    SetFileWriteLimit(-1);
    SetLogHook(nullptr, nullptr);
    return result;
  }
#ifdef _WIN32
  return kChildSetUpFailed;
#else
  // Text still buffered at fork() is copied into the child and would be printed twice if both
  // copies were flushed.
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    // The signal's default action would kill the child, and the caller would get -1 instead of f's
    // own result.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit r{rlim_t(limit), rlim_t(limit)};
    if (setrlimit(RLIMIT_FSIZE, &r) != 0) _exit(kChildSetUpFailed);
    DiscardLog();
    // _exit skips the exit handlers and static destructors copied from the parent. A result of 256
    // would arrive as 0.
    _exit(f());
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
#endif
}

std::string CheckArchive(const std::string& path, const std::vector<ExpectedEntry>& entries) {
  KistelArchive archive;
  if (!archive.Open(path.c_str())) return "does not open";
  // Equal counts keep every At(i) below in range.
  if (archive.Entries()->Count() != int32_t(entries.size()))
    return "holds " + std::to_string(archive.Entries()->Count()) + " entries, not " +
           std::to_string(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& [name, content] = entries[i];
    if (archive.Entries()->At(int32_t(i))->Name != name)
      return "entry " + std::to_string(i) + " is not " + name;
    const OwnedBuffer data = archive.Read(name.c_str());
    // The order matters: std::equal takes its length from content alone, so a null or shorter
    // buffer has to be ruled out first. With 12 bytes expected and 10 stored, it would read 2 past
    // the end.
    if (!data || archive.EntrySize(name.c_str()) != int64_t(content.size()) ||
        !std::equal(content.begin(), content.end(), data.get()))
      return name + " does not read back";
  }
  return "";
}

std::string NumberedName(const char* prefix, int64_t n) {
  std::string name(prefix);
  name += std::to_string(n);
  return name;
}
