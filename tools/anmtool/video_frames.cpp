// video_frames.cpp - runs ffmpeg with a rawvideo rgb24 output on its stdout and cuts
// the stream into frames. The input is named as "file:PATH", so that no name is taken
// for an option or another of ffmpeg's protocols. The fps filter (rather than "-r") resamples the
// time line exactly: one second of any frame rate gives 25 frames, not a duplicated tail.
// RunProgram reads its stderr alongside; the last line it wrote is the reason given when it
// fails. One frame past the limit, the output sink ends ffmpeg.
#include "video_frames.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "run_program.h"
#include "video_limit.h"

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
  ProgramCapture ffmpeg;
  ffmpeg.on_output = take;
  ffmpeg.err_keep = kErrorKeep;
  const ProgramRun run = RunProgram(args, "", &ffmpeg);
  if (!run.started) {
    *error = "cannot run ffmpeg: " + run.error;
    return false;
  }
  if (too_long) {
    frames->clear();
    const size_t fit =
        std::min(static_cast<size_t>(max_frames), kMaxFrameBytes / (pixels * sizeof(uint32_t)));
    *error = VideoTooLongText(path, fit, kVideoFps, width, height);
    return false;
  }
  if (run.exit_code != 0) {
    frames->clear();
    const std::string why = LastLine(ffmpeg.err);
    *error = "ffmpeg cannot read " + path + (why.empty() ? "" : ": " + why);
    return false;
  }
  if (frames->empty()) {
    *error = path + ": no video frames";
    return false;
  }
  return true;
}
