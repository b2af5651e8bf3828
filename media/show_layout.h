// show_layout.h - the one description of the show: the files it is made of and how
// the archive stores each, how many animations there are, the pictures' and frames'
// sizes, where everything goes on the 640 x 480 screen and how fast the text scrolls
// and the animations play. The driver, the media generator, mkshow, anmtool, the
// benchmarks and the tests read it from here.
//
//   std::unique_ptr<Surface> background = LoadTarga(kBackgroundFile);
//   for (const ShowEntry& e : kShowEntries) { archive.SetMethod(e.method); ... }
//   box.Copy(console, kBoxSourceArea, kAnimationBoxArea);
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "archive_format.h"
#include "format.h"

namespace zemlo99 {

inline constexpr int32_t kScreenWidth = 640;
inline constexpr int32_t kScreenHeight = 480;
inline constexpr Area kScreenArea{0, 0, kScreenWidth, kScreenHeight};

// The files the intro asks for. The animations are named by their number from 1 in
// lower-case hexadecimal.
inline constexpr const char* kLoadingFile = "loading.tga";  // optional: else no loading screen
inline constexpr const char* kBackgroundFile = "bg.tga";
inline constexpr const char* kInfoFile = "info.tga";
inline constexpr const char* kModuleFile = "trellum.mod";
inline constexpr int kAnimationCount = 10;
inline constexpr const char* kAnimationFiles[kAnimationCount] = {
    "1.anm", "2.anm", "3.anm", "4.anm", "5.anm", "6.anm", "7.anm", "8.anm", "9.anm", "a.anm"};
// The file of animation 0 … kAnimationCount - 1 ("1.anm" … "a.anm"); empty outside that range.
inline std::string AnimationFileName(int32_t animation) {
  return animation >= 0 && animation < kAnimationCount ? kAnimationFiles[animation] : "";
}

// Every file of the show in the order its archive holds them, with the method each is
// stored with: animations VORN, pictures zlib, the module as it is.
struct ShowEntry {
  const char* name;
  int32_t method;
};
inline constexpr ShowEntry kShowEntries[] = {
    {kAnimationFiles[0], MethodVorn}, {kAnimationFiles[1], MethodVorn},
    {kAnimationFiles[2], MethodVorn}, {kAnimationFiles[3], MethodVorn},
    {kAnimationFiles[4], MethodVorn}, {kAnimationFiles[5], MethodVorn},
    {kAnimationFiles[6], MethodVorn}, {kAnimationFiles[7], MethodVorn},
    {kAnimationFiles[8], MethodVorn}, {kAnimationFiles[9], MethodVorn},
    {kLoadingFile, MethodZlib},       {kBackgroundFile, MethodZlib},
    {kInfoFile, MethodZlib},          {kModuleFile, MethodRaw}};
inline constexpr int kShowEntryCount = static_cast<int>(std::size(kShowEntries));

// The method the show's archive stores `name` with; 0 for a name not in the show.
constexpr int32_t ShowEntryMethod(std::string_view name) {
  for (const ShowEntry& e : kShowEntries)
    if (name == e.name) return e.method;
  return 0;
}

// The animation box: frames of 96 x 72 are shown doubled and smoothed (frames of
// 192 x 144 as they are) on a 192 x 144 surface, copied squeezed to 192 x 128.
inline constexpr int32_t kAnimationWidth = 96;
inline constexpr int32_t kAnimationHeight = 72;
inline constexpr int32_t kBoxWidth = 2 * kAnimationWidth;
inline constexpr int32_t kBoxHeight = 2 * kAnimationHeight;
inline constexpr Area kBoxSourceArea{0, 0, kBoxWidth, kBoxHeight};
inline constexpr Area kAnimationBoxArea{413, 324, 605, 452};

// The window the info text scrolls through, and the info picture: as wide as the
// window, and one period of the scroll tall (the text repeats every 2800 rows).
inline constexpr int32_t kScrollerLeft = 20;
inline constexpr int32_t kScrollerTop = 98;
inline constexpr int32_t kScrollerWidth = 600;
inline constexpr int32_t kScrollerHeight = 190;
inline constexpr Area kScrollerArea{kScrollerLeft, kScrollerTop, kScrollerLeft + kScrollerWidth,
                                    kScrollerTop + kScrollerHeight};
inline constexpr int32_t kInfoWidth = kScrollerWidth;
inline constexpr int32_t kInfoPeriod = 2800;
// Where the info picture lets the background through; a 24-bit Targa loads it as exactly this.
inline constexpr uint32_t kInfoColourKey = 0x00FF00FF;

// How fast the show moves: the info text scrolls 15 rows a second, the animations
// play 25 frames a second.
inline constexpr double kScrollRowsPerSecond = 15.0;
inline constexpr double kAnimFramesPerSecond = 25.0;

// The info sheet's last row with ink on it (any pixel but the colour key), from its
// width x height pixels 0x00RRGGBB; 0 when there is none. The row sets how long a
// recording of one whole pass runs.
inline int32_t InfoLastInkedRow(const uint32_t* pixels, int32_t width, int32_t height) {
  for (int32_t y = height - 1; y > 0; --y)
    for (int32_t x = 0; x < width; ++x)
      if ((pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] &
           0xFFFFFF) != kInfoColourKey)
        return y;
  return 0;
}

// How long one pass must be recorded at fps frames a second: until the sheet's last
// inked row has scrolled out of the window, and one frame more. Row r has left the
// window once the scroll position passes it, (r + 1) / 15 s after the loop began.
inline double PassSeconds(int32_t last_inked_row, double fps) {
  return std::ceil((last_inked_row + 1) / kScrollRowsPerSecond * fps + 1) / fps;
}

}  // namespace zemlo99
