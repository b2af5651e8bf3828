// program_pipe_posix.cpp - ProgramPipe with posix_spawnp: a pipe on the child's
// standard input, its standard error opened on the file by the spawn itself.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "program_pipe.h"

// Starts a child reading from a pipe, feeds it, and collects its exit code. Start first finishes
// any earlier child, so one object can run several programs in turn; Write passes the bytes on,
// and Finish closes the pipe before it waits, since the child may read until end of file.
extern char** environ;

bool ProgramPipe::Start(const std::vector<std::string>& argv, const std::string& err_file,
                        std::string* error) {
  Finish();
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (argv.empty()) return fail("no program named");
  // A write to a pipe whose reader has gone would end this process; it fails instead.
  signal(SIGPIPE, SIG_IGN);
  int fds[2];
  if (pipe(fds) != 0)
    return fail("cannot make a pipe for " + argv[0] + ": " + std::strerror(errno));
  // Without this the child would hold a writing end of its own pipe and never see end of file.
  fcntl(fds[1], F_SETFD, FD_CLOEXEC);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  if (!err_file.empty())
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_file.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With our copy of the reading end closed, a write after the child has gone fails instead of
  // filling the pipe and blocking.
  close(fds[0]);
  if (spawned != 0) {
    // posix_spawnp returns its error number, so strerror gets that and not errno.
    close(fds[1]);
    return fail("cannot run " + argv[0] + ": " + std::strerror(spawned));
  }
  process_ = pid;
  input_ = fds[1];
  return true;
}

bool ProgramPipe::Write(const void* data, size_t bytes) {
  const char* at = static_cast<const char*>(data);
  while (bytes > 0 && input_ >= 0) {
    const ssize_t n = write(static_cast<int>(input_), at, bytes);
    // A signal interrupted the call before a byte was written; try again. Short writes just move
    // on to the rest.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    bytes -= static_cast<size_t>(n);
  }
  return bytes == 0;
}

int ProgramPipe::Finish() {
  if (input_ >= 0) close(static_cast<int>(input_));
  input_ = -1;
  if (process_ == -1) return -1;
  int status = 0;
  pid_t waited = 0;
  while ((waited = waitpid(static_cast<pid_t>(process_), &status, 0)) < 0 && errno == EINTR) {
  }
  process_ = -1;
  return waited > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
