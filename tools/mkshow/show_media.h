// show_media.h - the fourteen files of a show, made from a visitor's own material.
//
//   ShowSources sources;
//   sources.text = "invitation.txt";
//   sources.background = "party.jpg";            // empty: the default show's
//   sources.animations = {"clip.mp4", "logo.anm"};
//   std::vector<ShowFile> files;
//   MadeShow made;
//   std::string error;
//   if (!MakeShowFiles(sources, &files, &made, &error)) ...   // error names the file and why
//
// Files come out named as the show's list has them (show_layout.h), which also decides
// how WriteShowArchive stores each. Results are bool, with a one-line reason in *error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "show_archive.h"
#include "show_layout.h"

// The longest video taken for one animation: two minutes at 25 fps.
constexpr int32_t kShowVideoFrames = 2 * 60 * 25;

// The longest invitation text: the scroller holds about 120 lines, so a text of
// this size is far beyond any show; anything longer is refused unread.
constexpr size_t kMaxTextBytes = 256 * 1024;
// The largest module or animation file read.
constexpr size_t kMaxFileBytes = size_t{64} << 20;

struct ShowSources {
  std::string text;        // the invitation text file (required)
  std::string background;  // pictures stb reads; empty for the default show's
  std::string loading;
  std::string music;                    // any module libopenmpt plays
  std::string font;                     // a TrueType font; empty for DejaVu Sans (and Sans Bold)
  std::vector<std::string> animations;  // 0 … 10 videos or .anm files
};

// What making the info sheet learnt, for whoever names or records the show.
struct MadeShow {
  std::string title;           // the invitation's first heading ("# ..."), or empty
  int32_t last_inked_row = 0;  // the sheet's last row with a pixel not the colour key; 0 if none
};

bool MakeShowFiles(const ShowSources& sources, std::vector<ShowFile>* files, MadeShow* made,
                   std::string* error);

// Which slot (0 … 9) each given animation fills: slot s takes animation s % count.
int AnimationForSlot(int slot, int count);
