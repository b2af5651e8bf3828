// video_frames.cpp - runs ffmpeg with a rawvideo rgb24 output on its stdout and cuts
// the stream into frames. The input is named as "file:PATH", so that no name is taken
// for an option or another of ffmpeg's protocols. The fps filter (rather than "-r") resamples the
// time line exactly: one second of any frame rate gives 25 frames, not a duplicated tail. Its
// stderr goes to a second pipe, read alongside, so a talkative ffmpeg cannot stall on a full pipe;
// the last line it wrote is the reason given when it fails.
#include "video_frames.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#ifdef _WIN32
#include <io.h>

#include "command_line.h"
#else
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace {

constexpr size_t kErrorKeep = 4096;
// The most pixel memory the frames may take: a long video at a large size is refused
// rather than eating the machine.
constexpr size_t kMaxFrameBytes = size_t{1} << 30;

void Append(std::vector<uint32_t>* frame, const uint8_t* rgb, size_t pixels) {
  for (size_t i = 0; i < pixels; ++i)
    frame->push_back(uint32_t{rgb[3 * i]} << 16 | uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2]);
}

// The last non-empty line of ffmpeg's complaints.
std::string LastLine(const std::string& text) {
  size_t end = text.find_last_not_of("\r\n ");
  if (end == std::string::npos) return "";
  size_t start = text.find_last_of("\r\n", end);
  return text.substr(start == std::string::npos ? 0 : start + 1,
                     end + 1 - (start == std::string::npos ? 0 : start + 1));
}

using ChunkSink = std::function<bool(const uint8_t* bytes, size_t n)>;

#ifdef _WIN32
// Windows: ffmpeg through _popen (its output read in binary), its complaints
// into a temporary file read afterwards. ffmpeg stops itself one frame past
// the limit (-frames:v), so the rest is read and dropped.
bool RunFfmpeg(const std::vector<std::string>& args, const ChunkSink& sink, std::string* complaints,
               bool* exited_ok, std::string* error) {
  char temp_dir[1024];
  const char* tmp = std::getenv("TEMP");
  std::snprintf(temp_dir, sizeof temp_dir, "%s", tmp ? tmp : ".");
  const std::string err_path =
      std::string(temp_dir) + "\\anmtool-ffmpeg-" + std::to_string(_getpid()) + ".txt";
  std::string command = "\"";  // cmd /c strips one pair of outer quotes
  for (const std::string& a : args) command += QuoteArgument(a) + " ";
  command += "<NUL 2>" + QuoteArgument(err_path) + "\"";
  FILE* out = _popen(command.c_str(), "rb");
  if (!out) {
    *error = std::string("cannot run ffmpeg: ") + std::strerror(errno);
    return false;
  }
  uint8_t buffer[1 << 16];
  bool taking = true;
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0) {
    if (taking) taking = sink(buffer, n);
  }
  *exited_ok = _pclose(out) == 0;
  if (FILE* err = std::fopen(err_path.c_str(), "rb")) {
    while ((n = std::fread(buffer, 1, sizeof buffer, err)) > 0) {
      complaints->append(reinterpret_cast<const char*>(buffer), n);
      if (complaints->size() > kErrorKeep) complaints->erase(0, complaints->size() - kErrorKeep);
    }
    std::fclose(err);
  }
  std::remove(err_path.c_str());
  return true;
}
#else
// ffmpeg spawned with its stdout and stderr on two pipes, read alongside.
bool RunFfmpeg(std::vector<std::string> args, const ChunkSink& sink, std::string* complaints,
               bool* exited_ok, std::string* error) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out_pipe[2], err_pipe[2];
  if (pipe(out_pipe) != 0) {
    *error = "cannot create a pipe for ffmpeg";
    return false;
  }
  if (pipe(err_pipe) != 0) {
    close(out_pipe[0]), close(out_pipe[1]);
    *error = "cannot create a pipe for ffmpeg";
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], STDERR_FILENO);
  for (int fd : {out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]})
    posix_spawn_file_actions_addclose(&actions, fd);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "ffmpeg", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (spawned != 0) {
    close(out_pipe[0]), close(err_pipe[0]);
    *error = std::string("cannot run ffmpeg: ") + std::strerror(spawned);
    return false;
  }

  bool taking = true;
  uint8_t buffer[1 << 16];
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  int open_fds = 2;
  while (open_fds > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (pollfd& p : fds) {
      if (p.fd < 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = read(p.fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        close(p.fd);
        p.fd = -1;
        --open_fds;
        continue;
      }
      if (p.fd == err_pipe[0]) {
        complaints->append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
        if (complaints->size() > kErrorKeep) complaints->erase(0, complaints->size() - kErrorKeep);
        continue;
      }
      taking = sink(buffer, static_cast<size_t>(n));
      if (!taking) {
        kill(pid, SIGTERM);
        for (pollfd& q : fds)
          if (q.fd >= 0) close(q.fd), q.fd = -1;
        open_fds = 0;
        break;
      }
    }
  }
  for (pollfd& q : fds)
    if (q.fd >= 0) close(q.fd);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  *exited_ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return true;
}
#endif

}  // namespace

bool ReadVideoFrames(const std::string& path, int32_t width, int32_t height, int32_t max_frames,
                     std::vector<std::vector<uint32_t>>* frames, std::string* error) {
  frames->clear();
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192 || max_frames <= 0) {
    *error = "invalid frame size or limit for " + path;
    return false;
  }
  if (access(path.c_str(), R_OK) != 0) {
    *error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  // One frame more than the limit tells a video that is too long from one that fits.
  std::vector<std::string> args = {"ffmpeg",
                                   "-nostdin",
                                   "-hide_banner",
                                   "-loglevel",
                                   "error",
                                   "-i",
                                   "file:" + path,
                                   "-an",
                                   "-sn",
                                   "-frames:v",
                                   std::to_string(max_frames + 1),
                                   "-vf",
                                   "fps=" + std::to_string(kVideoFps) + ",scale=" +
                                       std::to_string(width) + ":" + std::to_string(height),
                                   "-f",
                                   "rawvideo",
                                   "-pix_fmt",
                                   "rgb24",
                                   "pipe:1"};
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  const size_t frame_bytes = pixels * 3;
  std::vector<uint8_t> partial;
  partial.reserve(frame_bytes);
  bool too_long = false;
  // Cuts ffmpeg's output into frames; false once there is one frame too many.
  const auto take = [&](const uint8_t* bytes, size_t n) {
    for (size_t at = 0; at < n;) {
      const size_t piece = std::min(frame_bytes - partial.size(), n - at);
      partial.insert(partial.end(), bytes + at, bytes + at + piece);
      at += piece;
      if (partial.size() == frame_bytes) {
        if (frames->size() == static_cast<size_t>(max_frames) ||
            (frames->size() + 1) * pixels * sizeof(uint32_t) > kMaxFrameBytes) {
          too_long = true;
          return false;
        }
        frames->emplace_back();
        frames->back().reserve(pixels);
        Append(&frames->back(), partial.data(), pixels);
        partial.clear();
      }
    }
    return true;
  };
  std::string complaints;
  bool exited_ok = false;
  if (!RunFfmpeg(args, take, &complaints, &exited_ok, error)) return false;
  if (too_long) {
    frames->clear();
    const size_t fit =
        std::min(static_cast<size_t>(max_frames), kMaxFrameBytes / (pixels * sizeof(uint32_t)));
    *error = path + ": longer than " + std::to_string(fit) + " frames at " +
             std::to_string(kVideoFps) + " fps (at " + std::to_string(width) + "x" +
             std::to_string(height) + "); cut it shorter";
    return false;
  }
  if (!exited_ok) {
    frames->clear();
    const std::string why = LastLine(complaints);
    *error = "ffmpeg cannot read " + path + (why.empty() ? "" : ": " + why);
    return false;
  }
  if (frames->empty()) {
    *error = path + ": no video frames";
    return false;
  }
  return true;
}
