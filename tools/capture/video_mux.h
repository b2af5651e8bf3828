// video_mux.h - the captured console encoded into a video while it is made, in one
// ffmpeg run: the pass's sound, mixed beforehand, is written beside the video as a
// WAV file, and each frame goes down a pipe to ffmpeg as raw pixels (no picture files).
//
//   VideoMux video;
//   if (!video.Start("intro.mp4", samples, 44100, 640, 480, 50.0, error)) ...
//   video.AddFrame(pixels);                      // each console update, in order
//   if (!video.Finish(error)) ...                // the file appears only now
//
// H.264 (libx264, yuv420p) and AAC. The work files are beside the video under names
// of its own ("intro.mp4.part-audio.wav" ...), removed however it ends; the video
// itself is written under a temporary name and renamed into place when complete.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "program_pipe.h"

class VideoMux {
 public:
  VideoMux() = default;
  VideoMux(const VideoMux&) = delete;
  VideoMux& operator=(const VideoMux&) = delete;
  ~VideoMux();

  // samples: the whole sound of the video, interleaved 16-bit stereo at rate.
  bool Start(const std::string& file, const std::vector<int16_t>& samples, int32_t rate,
             int32_t width, int32_t height, double fps, std::string& error);
  // width * height pixels 0x00RRGGBB; false once the encoder has failed.
  bool AddFrame(const uint32_t* pixels);
  bool Finish(std::string& error);
  bool Started() const { return encoder_.Started(); }

 private:
  void RemoveWorkFiles();

  ProgramPipe encoder_;
  std::string file_;
  size_t frame_bytes_ = 0;
  bool failed_ = false;
};
