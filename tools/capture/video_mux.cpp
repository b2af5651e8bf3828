// video_mux.cpp - one ffmpeg run with two inputs: the raw frames through its standard
// input and the sound from a WAV file written before it starts. (The sound comes from
// a file, not a second pipe: ffmpeg reads its inputs in an order of its own, and two
// pipes fed at once could stall both.)
#include "video_mux.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "capture_files.h"
#include "whole_file.h"

namespace {

std::string AudioPart(const std::string& file) { return file + ".part-audio.wav"; }
std::string LogPart(const std::string& file) { return file + ".part-log.txt"; }

// ffmpeg's last line of complaint, for a one-line error of ours.
std::string LastLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.pop_back();
  const size_t start = text.find_last_of("\r\n");
  return start == std::string::npos ? text : text.substr(start + 1);
}

std::string Failed(const std::string& what, const std::string& why) {
  return why.empty() ? what : what + ": " + why;
}

// The encoder's complaint, from the log its standard error went to.
std::string LogLastLine(const std::string& log) {
  std::string text;
  return ReadWholeFile(log, &text, nullptr, size_t{16} << 20) ? LastLine(text) : "";
}

// The finished file's temporary name keeps its extension, which tells ffmpeg the format.
std::string MuxPart(const std::string& file) {
  const std::filesystem::path p(file);
  return (p.parent_path() / (".part-" + p.filename().string())).string();
}

// Raw frames of width x height 32-bit pixels (B, G, R, unused in memory) from the pipe and
// the sound from its file, into H.264 and AAC. The benchmark's ffmpeg-alone run
// (bench/run_bench.py) gives ffmpeg the same settings.
std::vector<std::string> EncodeArgs(const std::string& sound, int32_t width, int32_t height,
                                    double fps, const std::string& output) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  return {"ffmpeg", "-hide_banner", "-loglevel", "error", "-nostats", "-nostdin", "-y",
          // the frames
          "-f", "rawvideo", "-pix_fmt", "bgr0", "-video_size", size, "-framerate",
          std::to_string(fps), "-i", "pipe:0",
          // the sound
          "-i", sound,
          // the video
          "-map", "0:v", "-map", "1:a", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac",
          output};
}

}  // namespace

VideoMux::~VideoMux() {
  encoder_.Finish();
  if (!file_.empty()) {
    RemoveWorkFiles();
    std::error_code ec;
    std::filesystem::remove(MuxPart(file_), ec);
  }
}

void VideoMux::RemoveWorkFiles() {
  std::error_code ec;
  std::filesystem::remove(AudioPart(file_), ec);
  std::filesystem::remove(LogPart(file_), ec);
}

bool VideoMux::Start(const std::string& file, const std::vector<int16_t>& samples, int32_t rate,
                     int32_t width, int32_t height, double fps, std::string& error) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::absolute(file, ec).parent_path();
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    error = "cannot write " + file + ": there is no folder " + folder.string();
    return false;
  }
  file_ = file;
  frame_bytes_ = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (!WriteWav(AudioPart(file), samples, rate)) {
    error = "cannot write " + AudioPart(file);
    return false;
  }
  return encoder_.Start(EncodeArgs(AudioPart(file), width, height, fps, MuxPart(file)),
                        LogPart(file), &error);
}

bool VideoMux::AddFrame(const uint32_t* pixels) {
  // The pixels' bytes in memory are the raw format's (little-endian 0x00RRGGBB).
  if (!failed_ && !encoder_.Write(pixels, frame_bytes_)) failed_ = true;
  return !failed_;
}

bool VideoMux::Finish(std::string& error) {
  const bool written = encoder_.Finish() == 0 && !failed_;
  if (!written) {
    error = Failed("ffmpeg failed to write " + file_, LogLastLine(LogPart(file_)));
    return false;
  }
  RemoveWorkFiles();
  std::error_code ec;
  std::filesystem::rename(MuxPart(file_), file_, ec);
  if (ec) {
    error = "cannot write " + file_ + ": " + ec.message();
    return false;
  }
  return true;
}
