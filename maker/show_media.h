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
// The largest picture file read: far beyond any camera's photo.
constexpr size_t kMaxPictureFileBytes = size_t{256} << 20;
// Larger than any font a show sets its text in: DejaVu Sans is 740 KiB.
constexpr size_t kMaxFontBytes = size_t{32} << 20;

// The kinds of file a show is made from, each with its limit, checked before a file is
// read whole (by mkshow from the file's size, by the page from the browser's).
enum class ShowInputKind { Text, Picture, Module, Animation, Font };
struct ShowInputLimit {
  const char* what;  // "an invitation text", as refusals name the kind
  size_t max_bytes;
};
ShowInputLimit InputLimit(ShowInputKind kind);
// The refusal of a file of `size` bytes over its kind's limit ("NAME is larger than 256
// KiB, the most an invitation text may take"; a font: "cannot open the font NAME", as a
// font that cannot be read), or empty when it is within it.
std::string InputTooLarge(ShowInputKind kind, const std::string& name, uint64_t size);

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

// The checks MakeShowFiles makes of each input, one at a time, with its refusals, for
// whoever checks an input as soon as it is given (the page).
// The info sheet set from the text and font (the sheet as Targa bytes); *line, when
// given, is the 1-based line a missing letter or the overflow starts at (0: none).
bool MakeInfoSheet(const ShowInput& input, std::vector<uint8_t>* tga, MadeShow* made,
                   std::string* error, int32_t* line = nullptr);
struct ModuleFacts {
  std::string title;
  double seconds = 0;
};
bool CheckShowModule(const ShowInputFile& music, ModuleFacts* facts, std::string* error);
// An animation file the box can show; *frames its frame count.
bool CheckAnimationFile(const std::string& name, const std::vector<uint8_t>& file, int32_t* frames,
                        std::string* error);

// Which slot (0 … 9) each given animation fills: slot s takes animation s % count.
int AnimationForSlot(int slot, int count);
