// video_mux.cpp - the encoding ffmpeg fed through its standard input, then a second,
// short ffmpeg run that copies the video and adds the audio from a WAV file. (Feeding
// the audio through a second pipe at the same time could stall both: ffmpeg reads
// its inputs in an order of its own.)
#include "video_mux.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "capture_files.h"
#include "run_program.h"
#include "whole_file.h"

namespace {

std::string VideoPart(const std::string& file) { return file + ".part-video.mkv"; }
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

std::vector<std::string> Quiet() {
  return {"ffmpeg", "-hide_banner", "-loglevel", "error", "-nostats", "-nostdin", "-y"};
}

}  // namespace

std::vector<std::string> VideoEncodeArgs(const std::string& input, int32_t width, int32_t height,
                                         double fps) {
  std::vector<std::string> args = Quiet();
  for (const std::string& a :
       {std::string("-f"), std::string("rawvideo"), std::string("-pix_fmt"), std::string("bgr0"),
        std::string("-video_size"), std::to_string(width) + "x" + std::to_string(height),
        std::string("-framerate"), std::to_string(fps), std::string("-i"), input,
        std::string("-c:v"), std::string("libx264"), std::string("-pix_fmt"),
        std::string("yuv420p")})
    args.push_back(a);
  return args;
}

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
  std::filesystem::remove(VideoPart(file_), ec);
  std::filesystem::remove(AudioPart(file_), ec);
  std::filesystem::remove(LogPart(file_), ec);
}

bool VideoMux::Start(const std::string& file, int32_t width, int32_t height, double fps,
                     std::string& error) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::absolute(file, ec).parent_path();
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    error = "cannot write " + file + ": there is no folder " + folder.string();
    return false;
  }
  file_ = file;
  frame_bytes_ = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  std::vector<std::string> args = VideoEncodeArgs("pipe:0", width, height, fps);
  args.insert(args.end(), {"-f", "matroska", VideoPart(file)});
  return encoder_.Start(args, LogPart(file), &error);
}

bool VideoMux::AddFrame(const uint32_t* pixels) {
  // The pixels' bytes in memory are the raw format's (little-endian 0x00RRGGBB).
  if (!failed_ && !encoder_.Write(pixels, frame_bytes_)) failed_ = true;
  return !failed_;
}

bool VideoMux::Finish(const std::vector<int16_t>& samples, int32_t rate, std::string& error) {
  const bool encoded = encoder_.Finish() == 0 && !failed_;
  if (!encoded) {
    error = Failed("ffmpeg failed to encode " + file_, LogLastLine(LogPart(file_)));
    return false;
  }
  if (!WriteWav(AudioPart(file_), samples, rate)) {
    error = "cannot write " + AudioPart(file_);
    return false;
  }
  std::vector<std::string> args = Quiet();
  args.insert(args.end(), {"-i", VideoPart(file_), "-i", AudioPart(file_), "-map", "0:v", "-map",
                           "1:a", "-c:v", "copy", "-c:a", "aac", MuxPart(file_)});
  ProgramCapture capture;
  capture.err_keep = 4096;
  const ProgramRun mux = RunProgram(args, "", &capture);
  if (!mux.started) {
    error = "cannot run ffmpeg: " + mux.error;
    return false;
  }
  if (mux.exit_code != 0) {
    error = Failed("ffmpeg failed to write " + file_, LastLine(capture.err));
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
