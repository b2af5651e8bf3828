// video_mux.h - the captured console encoded into a video while it is made: each
// frame goes down a pipe to ffmpeg as raw pixels (no picture files), and at the end
// the audio is muxed in beside the encoded video without encoding it again.
//
//   VideoMux video;
//   if (!video.Start("intro.mp4", 640, 480, 50.0, error)) ...
//   video.AddFrame(pixels);                      // each console update, in order
//   if (!video.Finish(samples, 44100, error)) ...  // the file appears only now
//
// H.264 (libx264, yuv420p) and AAC. The work files are beside the video under names
// of its own ("intro.mp4.part-video.mkv" ...), removed however it ends; the video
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

  bool Start(const std::string& file, int32_t width, int32_t height, double fps,
             std::string& error);
  // width * height pixels 0x00RRGGBB; false once the encoder has failed.
  bool AddFrame(const uint32_t* pixels);
  // samples: interleaved 16-bit stereo at rate.
  bool Finish(const std::vector<int16_t>& samples, int32_t rate, std::string& error);
  bool Started() const { return encoder_.Started(); }

 private:
  void RemoveWorkFiles();

  ProgramPipe encoder_;
  std::string file_;
  size_t frame_bytes_ = 0;
  bool failed_ = false;
};

// The arguments of the encoding, shared with the benchmark's ffmpeg-alone run: raw
// frames of width x height 32-bit pixels (B, G, R, unused in memory) from input.
std::vector<std::string> VideoEncodeArgs(const std::string& input, int32_t width, int32_t height,
                                         double fps);
