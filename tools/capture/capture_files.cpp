// capture_files.cpp - PNG, WAV and text output of the capture tool.
#include "capture_files.h"

#include <cstdio>
#include <memory>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "whole_file.h"

namespace {

constexpr int kWavHeaderBytes = 44;
constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;

// Shifting the bytes out gives little-endian order on any host: 44100 (0xAC44) is stored as 44 AC
// 00 00.
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

bool WritePicturePng(const std::string& path, const uint32_t* pixels, int32_t width,
                     int32_t height) {
  // Both sides are widened before multiplying, so that the byte count is not worked out in 32-bit
  // int.
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  for (size_t i = 0, n = static_cast<size_t>(width) * static_cast<size_t>(height); i < n; ++i) {
    // The shifts split 0x00RRGGBB into the byte order the PNG writer takes: 0x00102030 becomes 10
    // 20 30, and the top byte is dropped.
    rgb[3 * i] = static_cast<uint8_t>(pixels[i] >> 16);
    rgb[3 * i + 1] = static_cast<uint8_t>(pixels[i] >> 8);
    rgb[3 * i + 2] = static_cast<uint8_t>(pixels[i]);
  }
  stbi_write_png_compression_level = 4;  // fast enough for hundreds of frames
  return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

// RIFF/WAVE: "RIFF", size, "WAVE", a 16-byte "fmt " chunk (PCM, channels,
// rate, byte rate, block align, bits), then "data", size and the samples,
// all little-endian.
bool WriteWav(const std::string& path, const std::vector<int16_t>& samples, int32_t rate) {
  const uint64_t data_bytes = samples.size() * kBytesPerSample;
  // The header's sizes are 32-bit fields, so a longer recording is refused before anything is
  // written.
  if (data_bytes > 0xFFFFFFFFull - kWavHeaderBytes) return false;
  uint8_t h[kWavHeaderBytes] = {'R', 'I', 'F', 'F', 0,   0,   0,   0,
                                'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  // The RIFF size leaves out the tag and the size field themselves, 8 bytes: 1000 bytes of samples
  // give 1036.
  Put32(h + 4, static_cast<uint32_t>(data_bytes + kWavHeaderBytes - 8));
  Put32(h + 16, 16);
  Put16(h + 20, 1);  // PCM
  Put16(h + 22, kChannels);
  Put32(h + 24, static_cast<uint32_t>(rate));
  // Bytes per second, for example 44100 * 2 * 2 = 176400.
  Put32(h + 28, static_cast<uint32_t>(rate) * kChannels * kBytesPerSample);
  Put16(h + 32, kChannels * kBytesPerSample);
  Put16(h + 34, 8 * kBytesPerSample);
  h[36] = 'd', h[37] = 'a', h[38] = 't', h[39] = 'a';
  Put32(h + 40, static_cast<uint32_t>(data_bytes));

  std::vector<uint8_t> bytes(h, h + sizeof h);
  bytes.resize(sizeof h + static_cast<size_t>(data_bytes));
  for (size_t i = 0; i < samples.size(); ++i)
    Put16(&bytes[sizeof h + 2 * i], static_cast<uint16_t>(samples[i]));
  return WriteWholeFile(path, bytes);
}

bool WriteText(const std::string& path, const std::string& text) {
  return WriteWholeFile(path, text.data(), text.size());
}

// Five digits at least, so that names sort in frame order up to 99999; frame 100000 gets a sixth
// digit. RemoveEarlierCapture's pattern has to keep matching these names. Even a 20-digit index
// makes 30 characters, which fit in name with the terminator.
std::string FrameFileName(uint64_t index) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%05llu.png", static_cast<unsigned long long>(index));
  return name;
}
