// ffmpeg_pipe_win32.cpp - ffmpeg.exe through the C runtime's _spawnvp with quoted
// arguments; for the pipe, the runtime's _pipe put on standard input while it starts
// (the child inherits standard input, and only that end).
#include <fcntl.h>
#include <io.h>
#include <process.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "command_line.h"
#include "ffmpeg_pipe.h"

namespace {

// Starts ffmpeg.exe with its standard streams redirected, either alongside this process with a
// pipe as input or waited for on the spot. Spawn serves both: it changes descriptors 0 and 2 of
// this whole process for a moment and restores them before it returns. StartFfmpeg keeps the
// process handle and write end for WriteFfmpeg, and WaitFfmpeg closes and clears both. The
// constant is the pipe's size and also the largest single write.
constexpr unsigned kPipeBytes = 1u << 20;

// Standard input (when in >= 0) and standard error (to the file log) are the
// child's while it starts, then ours again.
intptr_t Spawn(int mode, const std::vector<std::string>& args, int in, const std::string& log) {
  // argv points into quoted, so quoted is filled completely before the first pointer is taken.
  std::vector<std::string> quoted;
  for (const std::string& a : args) quoted.push_back(QuoteArgument(a));
  std::vector<const char*> argv;
  for (const std::string& q : quoted) argv.push_back(q.c_str());
  argv.push_back(nullptr);
  std::fflush(stdout);
  std::fflush(stderr);
  const int saved_in = in >= 0 ? _dup(0) : -1, saved_err = _dup(2);
  if (in >= 0) _dup2(in, 0);
  const int log_fd = _open(log.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, 0644);
  // If the log cannot be opened, ffmpeg still starts and its messages go to our own standard
  // error.
  if (log_fd >= 0) _dup2(log_fd, 2);
  const intptr_t process = _spawnvp(mode, args[0].c_str(), argv.data());
  // The cleanup calls below may overwrite errno, which the callers read for their message.
  const int why = errno;
  if (log_fd >= 0) _close(log_fd);
  for (auto [saved, fd] : {std::pair{saved_in, 0}, std::pair{saved_err, 2}}) {
    if (saved < 0) continue;
    _dup2(saved, fd);
    _close(saved);
  }
  errno = why;
  return process;
}

}  // namespace

bool StartFfmpeg(const std::vector<std::string>& args, const std::string& log, FfmpegPipe* p,
                 std::string& error) {
  int fds[2];
  if (_pipe(fds, kPipeBytes, _O_BINARY | _O_NOINHERIT) != 0) {
    error = std::string("cannot make a pipe for ffmpeg: ") + std::strerror(errno);
    return false;
  }
  const intptr_t process = Spawn(_P_NOWAIT, args, fds[0], log);
  const int why = errno;
  // The child has its own copy; keeping ours would hide ffmpeg's exit from later writes.
  _close(fds[0]);
  if (process == -1) {
    _close(fds[1]);
    error = std::string("cannot run ffmpeg: ") + std::strerror(why);
    return false;
  }
  p->process = process;
  p->fd = fds[1];
  return true;
}

bool WriteFfmpeg(FfmpegPipe* p, const void* data, size_t bytes) {
  const char* at = static_cast<const char*>(data);
  while (bytes > 0 && p->fd >= 0) {
    // _write counts in unsigned and returns int. With full writes, 2.5 MiB goes as 1, 1 and 0.5
    // MiB.
    const unsigned chunk = bytes > kPipeBytes ? kPipeBytes : static_cast<unsigned>(bytes);
    const int n = _write(p->fd, at, chunk);
    if (n <= 0) return false;
    at += n;
    bytes -= static_cast<size_t>(n);
  }
  return bytes == 0;
}

bool WaitFfmpeg(FfmpegPipe* p) {
  // End of input lets ffmpeg finish, so this precedes the wait.
  if (p->fd >= 0) _close(p->fd);
  p->fd = -1;
  if (p->process == -1) return false;
  int code = -1;
  const bool waited = _cwait(&code, p->process, 0) != -1;
  p->process = -1;
  return waited && code == 0;
}

bool RunFfmpeg(const std::vector<std::string>& args, const std::string& log, std::string& error) {
  const intptr_t code = Spawn(_P_WAIT, args, -1, log);
  // In _P_WAIT mode the result is the exit code, and -1 means that the start failed.
  if (code == -1) {
    error = std::string("cannot run ffmpeg: ") + std::strerror(errno);
    return false;
  }
  return code == 0;
}

bool StdoutIsTerminal() { return _isatty(_fileno(stdout)) != 0; }
