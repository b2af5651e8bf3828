// fixtures.h - small media files made in code for the driver's tests: Targa
// pictures, animations of frame records, a 4-channel MOD, a raw archive, and
// a temporary working directory to put them in.
//
//   TempWorkDir dir;                                  // chdir into a fresh folder
//   WriteArchive("zemlo99.ks", {{"bg.tga", Targa(640, 480, 0x203040)}});
//   WriteFile("data/1.anm", Animation(96, 72, {Frame(96, 72, 3, 32, 32)}));
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A fresh folder under the system's temporary folder, made the working
// directory for the fixture's lifetime and removed afterwards.
class TempWorkDir {
 public:
  TempWorkDir();
  ~TempWorkDir();
  TempWorkDir(const TempWorkDir&) = delete;
  TempWorkDir& operator=(const TempWorkDir&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

void WriteFile(const std::string& path, const Bytes& bytes);

// An uncompressed 24-bit Targa picture of one colour (0x00RRGGBB).
Bytes Targa(int width, int height, uint32_t colour);

// One uncompressed YCrCb frame record of one colour: luma nibble 0..15,
// 6-bit Cr and Cb samples.
Bytes Frame(int width, int height, int luma, int cr, int cb);
// An animation file: header and the given frame records.
Bytes Animation(int width, int height, const std::vector<Bytes>& frames);

// A tiny valid 4-channel ("M.K.") module: one pattern, one looping sample.
Bytes Module();

// An archive holding the entries stored raw, in order.
void WriteArchive(const std::string& path, const std::vector<std::pair<std::string, Bytes>>& entries);

// The media of a whole run: 640x480 loading and background pictures, a
// 600x2800 info picture, ten two-frame 96x72 animations and the module.
// Frame f of animation i (0..9) has luma i + 3 and chroma kFrameChroma[f].
std::vector<std::pair<std::string, Bytes>> IntroMedia();
inline constexpr uint32_t kLoadingColour = 0x102030;
inline constexpr uint32_t kBackgroundColour = 0x405060;
inline constexpr uint32_t kInfoColour = 0xE0D0C0;

// The log lines on the debug screen, oldest first (rows 1 to 24, trailing empty rows dropped).
std::vector<std::string> DebugLines();
