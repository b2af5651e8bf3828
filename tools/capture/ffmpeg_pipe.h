// ffmpeg_pipe.h - runs the ffmpeg program (found on PATH) with an argument vector, no
// shell: either fed through a pipe on its standard input, or to its end.
//
//   FfmpegPipe p;
//   if (!StartFfmpeg({"ffmpeg", "-f", "rawvideo", ..., "-i", "pipe:0", "out.mkv"}, "log.txt", &p,
//                    error)) ...
//   WriteFfmpeg(&p, frame, bytes);   // false once ffmpeg has gone
//   if (!WaitFfmpeg(&p)) ...         // closes the pipe; true when ffmpeg exited with 0
//   RunFfmpeg({"ffmpeg", "-i", "a.mkv", ...}, "log.txt", error);
//
// One implementation per platform: ffmpeg_pipe_posix.cpp, ffmpeg_pipe_win32.cpp.
// Results are bool, with the reason in error where there is one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FfmpegPipe {
  intptr_t process = -1;  // the process id (POSIX) or handle (Windows)
  int fd = -1;            // the pipe's end we write
};

// ffmpeg's own messages (standard error) go to the file log.
bool StartFfmpeg(const std::vector<std::string>& args, const std::string& log, FfmpegPipe* p,
                 std::string& error);
bool WriteFfmpeg(FfmpegPipe* p, const void* data, size_t bytes);
bool WaitFfmpeg(FfmpegPipe* p);
// Runs to its end with standard input closed; true when it exited with 0.
bool RunFfmpeg(const std::vector<std::string>& args, const std::string& log, std::string& error);
// Whether standard output is a terminal (for a progress line that updates in place).
bool StdoutIsTerminal();
