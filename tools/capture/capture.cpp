// capture.cpp - wires the runs of the intro (capture_pass.h) to the capture's outputs:
// picture files, sound, text and video.
#include "capture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <system_error>

#include "capture_files.h"
#include "debug_screen.h"
#include "headless.h"
#include "log.h"
#include "mixing_rates.h"
#include "presentation_loop.h"
#include "text_screen.h"
#include "video_mux.h"

using namespace zemlo99;

namespace fs = std::filesystem;

namespace {

// Files of an earlier capture in the same folder would mix with this one's.
void RemoveEarlierCapture(const fs::path& dir) {
  static const std::regex ours(R"(frame-\d{5,}\.png|audio\.wav|debug\.txt|report\.txt|picks\.txt)");
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.is_regular_file() && std::regex_match(entry.path().filename().string(), ours)) {
      fs::remove(entry.path(), ec);
    }
  }
}

// Nothing is logged twice: the pass that only mixes a video's sound keeps its log to itself.
void DiscardLog(LogLevel, const char*, size_t, void*) {}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace

CaptureResult RunCapture(const CaptureOptions& options) {
  CaptureResult result;
  int rate_index = 0;
  if (!CaptureRateIndex(options.rate, rate_index)) {
    result.error = "the mixing rate must be " + MixingRateList();
    return result;
  }
  const fs::path dir(options.out);
  if (options.files) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
      result.error = "cannot create the output folder " + options.out;
      return result;
    }
    RemoveEarlierCapture(dir);
  }

  // A video's sound is mixed first, in a pass that only listens: on the virtual clock the
  // sound is the same whether frames are taken or not, and so the one encoding run can
  // read it from a file while the frames come down its pipe.
  std::vector<int16_t> sound;
  int32_t sound_rate = options.rate;
  if (!options.video.empty()) {
    LogHook log = nullptr;
    void* log_user = nullptr;
    GetLogHook(&log, &log_user);
    SetLogHook(DiscardLog, nullptr);
    std::srand(1);  // both passes pick the animations an unseeded program picks
    RunCapturePass(options, rate_index, nullptr);
    SetLogHook(log, log_user);
    sound = HeadlessAudio();
    if (HeadlessAudioRate() > 0) sound_rate = HeadlessAudioRate();
    std::srand(1);
  }

  bool frames_written = true;
  VideoMux video;
  std::string video_error;
  std::string picks;  // the animations shown, one file name a line, in the order picked
  SetAnimationPickHook(
      [](int32_t animation, void* user) {
        *static_cast<std::string*>(user) += AnimationFileName(animation) + "\n";
      },
      &picks);
  RunCapturePass(options, rate_index, [&](const uint32_t* pixels, int32_t width, int32_t height) {
    if (options.files && (options.only_frames.empty() ||
                          std::find(options.only_frames.begin(), options.only_frames.end(),
                                    result.frames) != options.only_frames.end())) {
      const fs::path file = dir / FrameFileName(result.frames);
      frames_written = WritePicturePng(file.string(), pixels, width, height) && frames_written;
    }
    // A failed frame is reported by Finish, with ffmpeg's reason.
    if (!options.video.empty() && video_error.empty() &&
        (video.Started() ||
         video.Start(options.video, sound, sound_rate, width, height, options.fps, video_error)))
      video.AddFrame(pixels);
    ++result.frames;
    if (options.progress) options.progress(result.frames);
  });
  SetAnimationPickHook(nullptr, nullptr);

  const int32_t rate = HeadlessAudioRate() > 0 ? HeadlessAudioRate() : options.rate;
  result.audio_frames = HeadlessAudio().size() / 2;
  if (options.files) {
    bool written = frames_written && WriteWav((dir / "audio.wav").string(), HeadlessAudio(), rate);
    written = WriteText((dir / "picks.txt").string(), picks) && written;
    if (options.debug)
      written = WriteText((dir / "debug.txt").string(), TextScreenDump(DebugCells())) && written;
    if (!HeadlessReportedErrors().empty()) {
      written =
          WriteText((dir / "report.txt").string(), JoinLines(HeadlessReportedErrors())) && written;
    }
    if (!written) {
      result.error = "cannot write the capture into " + options.out;
      return result;
    }
    for (const uint64_t frame : options.only_frames) {
      if (frame >= result.frames) {
        result.error = "no frame " + std::to_string(frame) + ": the capture has " +
                       std::to_string(result.frames) + " frames";
        return result;
      }
    }
  }
  if (!options.video.empty()) {
    if (video_error.empty() && !video.Started()) video_error = "no frames to encode";
    // The passes ran the same updates, so the sound is as long as the frames. (Its samples
    // may differ in the last bit: the module player dithers from a seed of its own.)
    if (video_error.empty() && HeadlessAudio().size() != sound.size())
      video_error = "the two runs of the pass differ in length";
    if (video_error.empty()) video.Finish(video_error);
    if (!video_error.empty()) {
      result.error = video_error;
      return result;
    }
  }
  result.ok = true;
  return result;
}
