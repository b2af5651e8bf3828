// video_mux_win32.cpp - MuxVideo on Windows: runs ffmpeg.exe (found on PATH)
// with quoted arguments and waits for it; no progress line, as Windows has no
// posix_spawn to hand it a pipe the same way.
#include <process.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "command_line.h"
#include "video_mux.h"

bool MuxVideo(const std::string& dir, double fps, uint64_t, const std::string& file,
              std::string& error) {
  const std::vector<std::string> args = {"ffmpeg",     "-hide_banner",
                                         "-loglevel",  "error",
                                         "-nostats",   "-y",
                                         "-framerate", std::to_string(fps),
                                         "-i",         dir + "/frame-%05d.png",
                                         "-i",         dir + "/audio.wav",
                                         "-c:v",       "libx264",
                                         "-pix_fmt",   "yuv420p",
                                         "-c:a",       "aac",
                                         file};
  std::vector<std::string> quoted;
  for (const std::string& a : args) quoted.push_back(QuoteArgument(a));
  std::vector<const char*> argv;
  for (const std::string& q : quoted) argv.push_back(q.c_str());
  argv.push_back(nullptr);
  const intptr_t code = _spawnvp(_P_WAIT, "ffmpeg", argv.data());
  if (code == -1) {
    error = std::string("cannot run ffmpeg: ") + std::strerror(errno);
    return false;
  }
  if (code != 0) {
    error = "ffmpeg failed to write " + file;
    return false;
  }
  return true;
}
