// video_limit.h - the refusal of a video longer than an animation may be, in the same
// words wherever its frames are counted (mkshow's through ffmpeg, the page's decoder).
//
//   if (frames.size() > kShowVideoFrames)
//     error = VideoTooLongText("clip.mp4", kShowVideoFrames, 25, 96, 72);
//   // "clip.mp4: longer than 3000 frames at 25 fps (at 96x72); cut it shorter"
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline std::string VideoTooLongText(const std::string& name, size_t frames, int fps, int32_t width,
                                    int32_t height) {
  return name + ": longer than " + std::to_string(frames) + " frames at " + std::to_string(fps) +
         " fps (at " + std::to_string(width) + "x" + std::to_string(height) + "); cut it shorter";
}
