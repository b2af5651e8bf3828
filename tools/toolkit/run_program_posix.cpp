// run_program_posix.cpp - RunProgram with posix_spawnp: standard output and error on
// two pipes read alongside with poll(), standard input from /dev/null.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "run_program.h"

// Runs a child to its end and reports how it went. With a capture, the parent keeps the read ends
// of two pipes and a single poll loop drains both until each reaches its end or the callback stops
// the run; without one, the child inherits the caller's streams and the loop is skipped. Either
// way the child is waited for before the result is returned.
extern char** environ;

namespace {

void CloseBoth(int fds[2]) {
  for (int i = 0; i < 2; ++i)
    if (fds[i] >= 0) close(fds[i]), fds[i] = -1;
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& cwd,
                      ProgramCapture* capture) {
  ProgramRun run;
  if (argv.empty()) {
    run.error = "no program named";
    return run;
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  int out_pipe[2] = {-1, -1}, err_pipe[2] = {-1, -1};
  if (capture && (pipe(out_pipe) != 0 || pipe(err_pipe) != 0)) {
    run.error = std::string("cannot make a pipe: ") + std::strerror(errno);
    CloseBoth(out_pipe), CloseBoth(err_pipe);
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (capture) {
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], STDERR_FILENO);
    // After the two dup2 steps the child needs none of the original pipe descriptors. These
    // actions run in the order they were added, so the closes must come after the copies.
    for (int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]})
      posix_spawn_file_actions_addclose(&actions, fd);
  }
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write ends must go before reading starts: while it held one, read would never
  // report the end of the stream.
  if (capture) close(out_pipe[1]), close(err_pipe[1]);
  if (spawned != 0) {
    if (capture) close(out_pipe[0]), close(err_pipe[0]);
    run.error = std::strerror(spawned);
    return run;
  }
  run.started = true;

  if (capture) {
    char buffer[1 << 16];
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    int open_fds = 2;
    while (open_fds > 0 && !run.stopped) {
      if (poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        break;
      }
      for (pollfd& p : fds) {
        // A hang-up can arrive without POLLIN, and the read below then returns 0 and retires the
        // stream. Poll ignores entries whose fd is -1.
        if (p.fd < 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t n = read(p.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
          close(p.fd);
          p.fd = -1;
          --open_fds;
          continue;
        }
        const size_t got = static_cast<size_t>(n);
        if (p.fd == err_pipe[0]) {
          AppendKeepingEnd(&capture->err, buffer, got, capture->err_keep);
        } else if (!capture->on_output) {
          capture->out.append(buffer, got);
        } else if (!capture->on_output(reinterpret_cast<const uint8_t*>(buffer), got)) {
          kill(pid, SIGTERM);
          run.stopped = true;
          break;
        }
      }
    }
    for (pollfd& p : fds)
      if (p.fd >= 0) close(p.fd);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal, or stopped by the callback, keeps exit_code at -1.
  if (!run.stopped && WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  return run;
}
