// plasma_layout.h - what the packer and the intro agree on: the archive's entry
// names, the screen's size, where the plasma shows through the picture and where
// the scroller runs.
//
//   if (backdrop[y * kScreenWidth + x] == kPlasmaKey) ...   // the plasma shows here
#pragma once

#include <cstdint>

#ifdef __EMSCRIPTEN__
inline constexpr char kArchiveName[] = "zemlo99.ks";  // where the kit's page puts the show
#else
inline constexpr char kArchiveName[] = "plasma.ks";
#endif
inline constexpr char kBackdropName[] = "backdrop.tga";
inline constexpr char kTuneName[] = "tune.mod";

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// The picture's pixels of this colour are holes: the plasma is drawn there.
inline constexpr uint32_t kPlasmaKey = 0xFF00FF;
// The round hole the packer cuts, centred in the upper part of the screen.
inline constexpr int kHoleX = 320;
inline constexpr int kHoleY = 200;
inline constexpr int kHoleRadius = 150;

// The scroller's band: its top row and height in pixels.
inline constexpr int kScrollerTop = 404;
inline constexpr int kScrollerHeight = 28;
