// capture_files.h - the capture's output files: console pictures as PNG and
// 16-bit stereo audio as WAV. Results are bools: false when writing failed.
//
//   WritePicturePng("capture/frame-00000.png", pixels, 640, 480);
//   WriteWav("capture/audio.wav", samples, 44100);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Pixels are 0x00RRGGBB in packed rows of width pixels.
bool WritePicturePng(const std::string& path, const uint32_t* pixels, int32_t width,
                     int32_t height);

// Interleaved left, right samples.
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int32_t rate);

bool WriteText(const std::string& path, const std::string& text);

// "frame-00042.png"
std::string FrameFileName(uint64_t index);
