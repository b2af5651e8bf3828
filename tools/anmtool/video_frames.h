// video_frames.h - the frames of a video file, through ffmpeg, at the show's 25 fps.
//
//   std::vector<std::vector<uint32_t>> frames;
//   std::string error;
//   if (!ReadVideoFrames("footage.mp4", 96, 72, kVideoFrameLimit, &frames, &error)) ...
//
// ffmpeg (found on PATH) is run with an argument vector, never a shell, and writes
// raw RGB frames scaled to width x height to a pipe. Pixels are 0x00RRGGBB in packed
// rows, one vector per frame. Results are bool, with the reason in *error: a video
// ffmpeg cannot read, one without frames, or one longer than max_frames (or whose
// frames would take more than 1 GiB).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int kVideoFps = 25;
// Ten minutes at 25 fps.
constexpr int32_t kVideoFrameLimit = 10 * 60 * kVideoFps;

bool ReadVideoFrames(const std::string& path, int32_t width, int32_t height, int32_t max_frames,
                     std::vector<std::vector<uint32_t>>* frames, std::string* error);
