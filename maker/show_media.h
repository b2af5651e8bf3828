// show_media.h - the fourteen files of a show, made from a visitor's own material,
// given as bytes and pixels: no files are read and no programs run.
//
//   ShowInput in;
//   in.text = {"invitation.txt", text_bytes};     // the name is for messages only
//   in.fonts = default_fonts;                     // DejaVu Sans and Sans Bold (show_fonts.h)
//   in.background = {"party.jpg", party_bytes};   // no name: the default show's
//   in.animations.push_back(ShowAnimation::Frames("clip.mp4", std::move(frames)));
//   in.animations.push_back(ShowAnimation::File("logo.anm", anm_bytes));
//   std::vector<ShowFile> files;
//   MadeShow made;
//   std::string error;
//   if (!MakeShowFiles(in, &files, &made, &error)) ...   // error names the input and why
//
// Files come out named as the show's list has them (show_layout.h), which also decides
// how PackShowArchive stores each. The same input gives the same bytes. Results are
// bool, with a one-line reason in *error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "show_archive.h"
#include "show_fonts.h"
#include "show_layout.h"

// The longest video taken for one animation: two minutes at 25 fps.
constexpr int32_t kShowVideoFrames = 2 * 60 * 25;

// The longest invitation text: the scroller holds about 120 lines, so a text of
// this size is far beyond any show; anything longer is refused unread.
constexpr size_t kMaxTextBytes = 256 * 1024;
// The largest module or animation file read.
constexpr size_t kMaxFileBytes = size_t{64} << 20;

// One input: its name as messages say it (a path, for mkshow) and its bytes. An empty
// name means not given.
struct ShowInputFile {
  std::string name;
  std::vector<uint8_t> bytes;
  bool Given() const { return !name.empty(); }
};

// One animation: an animation file as it is, or a video's frames (0x00RRGGBB, 96 x 72
// each, at 25 a second) to encode.
struct ShowAnimation {
  std::string name;
  bool is_file = false;
  std::vector<uint8_t> file;
  std::vector<std::vector<uint32_t>> frames;

  static ShowAnimation File(std::string name, std::vector<uint8_t> bytes);
  static ShowAnimation Frames(std::string name, std::vector<std::vector<uint32_t>> frames);
};

struct ShowInput {
  ShowInputFile text;                     // the invitation text (required), at most kMaxTextBytes
  ShowInputFile background, loading;      // picture files (picture_covering.h)
  ShowInputFile music;                    // any module libopenmpt plays
  FontFile font;                          // the text's font; no name: `fonts`
  ShowFonts fonts;                        // the default show's pictures' fonts, and the text's
  std::vector<ShowAnimation> animations;  // 0 … 10
};

// What making the info sheet learnt, for whoever names or records the show.
struct MadeShow {
  std::string title;           // the invitation's first heading ("# ..."), or empty
  int32_t last_inked_row = 0;  // the sheet's last row with a pixel not the colour key; 0 if none
};

bool MakeShowFiles(const ShowInput& input, std::vector<ShowFile>* files, MadeShow* made,
                   std::string* error);

// Which slot (0 … 9) each given animation fills: slot s takes animation s % count.
int AnimationForSlot(int slot, int count);
