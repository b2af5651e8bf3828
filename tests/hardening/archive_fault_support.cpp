// archive_fault_support.cpp - child processes under a file-size limit, and
// the archive content check.
#include "archive_fault_support.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "kistel_archive.h"

int InChildWithFileLimit(rlim_t limit, const std::function<int()>& f) {
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit r{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &r) != 0) _exit(kChildSetUpFailed);
    // DeleteAt's trace lines are not what these tests look at.
    DiscardLog();
    _exit(f());
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string CheckArchive(const std::string& path, const std::vector<ExpectedEntry>& entries) {
  KistelArchive archive;
  if (!archive.Open(path.c_str())) return "does not open";
  if (archive.Entries()->Count() != int32_t(entries.size()))
    return "holds " + std::to_string(archive.Entries()->Count()) + " entries, not " +
           std::to_string(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& [name, content] = entries[i];
    if (archive.Entries()->At(int32_t(i))->Name != name)
      return "entry " + std::to_string(i) + " is not " + name;
    const OwnedBuffer data = archive.Read(name.c_str());
    if (!data || archive.EntrySize(name.c_str()) != int64_t(content.size()) ||
        !std::equal(content.begin(), content.end(), data.get()))
      return name + " does not read back";
  }
  return "";
}
