// show_media.cpp - pictures scaled to cover the screen and framed, the info text set
// from the invitation, animations from videos or animation files, the module checked.
#include "show_media.h"

#include <libopenmpt/libopenmpt.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "anim.h"
#include "animations.h"
#include "anm_encoder.h"
#include "archive_format.h"
#include "font.h"
#include "image_io.h"
#include "info_text.h"
#include "invitation_text.h"
#include "pictures.h"
#include "scene_style.h"
#include "scenery.h"
#include "song.h"
#include "tga_writer.h"
#include "video_frames.h"
#include "whole_file.h"

using namespace zemlo99;

namespace {

// Turns the sources of a show into its list of named files, filling in defaults for what wasn't
// given. MakeShowFiles drives the work: pictures and info sheet first, between starting and
// stopping the font renderer, then the music, then the animations. The info sheet also supplies
// the title and last inked row returned in MadeShow. Each step stops at its first failure with a
// reason in *error, and the caller's list receives files only after the given material has been
// read and checked. The suffix test here ignores ASCII letter case and decides whether an
// animation is taken as a finished file or decoded as a video.
bool EndsWithAnm(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return tail == ".anm";
}

// Shows a character in an error both as a code and as itself, encoding UTF-8 by hand. For U+00E5
// the two-byte case gives 0xC0 | 3 = 0xC3 and 0x80 | 0x25 = 0xA5, so the text reads U+00E5 'å'.
std::string Describe(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  std::string utf8;
  if (c < 0x80)
    utf8 = static_cast<char>(c);
  else if (c < 0x800)
    utf8 = {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
  else if (c < 0x10000)
    utf8 = {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
  else
    utf8 = {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
            static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
  return std::string(code) + " '" + utf8 + "'";
}

// The last row with ink on it: any pixel that is not the colour key.
int32_t LastInkedRow(const Picture& sheet) {
  // Searching upwards from the bottom lets the first inked pixel settle the answer. Row 0 needs no
  // look, because a sheet with ink only there and a blank one both give 0. The mask ignores the
  // top byte, so just the colour is compared with the key.
  for (int32_t y = sheet.height - 1; y > 0; --y)
    for (int32_t x = 0; x < sheet.width; ++x)
      if ((sheet.At(x, y) & 0xFFFFFF) != kInfoColourKey) return y;
  return 0;
}

// Reads, parses and sets the invitation, then encodes the sheet. Both tga and made are written
// only after the text has fitted, so a failure leaves them as they were.
bool MakeInfo(const ShowSources& s, std::vector<uint8_t>* tga, MadeShow* made, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadNamedFile(s.text, "an invitation text", kMaxTextBytes, &bytes, error)) return false;
  InvitationText text;
  if (!ParseInvitation(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                       &text, error)) {
    *error = s.text + ": " + *error;
    return false;
  }
  // A given font serves for both the plain and the bold face. The pointers are borrowed from
  // s.font, so s must outlive the use of fonts.
  const InfoFonts fonts = s.font.empty() ? InfoFonts{ZEMLO_FONT_SANS, ZEMLO_FONT_SANS_BOLD}
                                         : InfoFonts{s.font.c_str(), s.font.c_str()};
  const InfoSheet sheet = SetInfoText(text.lines, fonts, InfoPlace::Top);
  switch (sheet.problem) {
    case InfoProblem::None:
      break;
    case InfoProblem::FontUnreadable:
      *error = "cannot open the font " + sheet.font;
      return false;
    case InfoProblem::MissingGlyph:
      *error = s.text + " line " + std::to_string(sheet.line + 1) + ": the font " + sheet.font +
               " has no " + Describe(sheet.code_point);
      return false;
    case InfoProblem::TooLong:
      *error = s.text + " needs " + std::to_string(sheet.rows_needed) +
               " rows, the scroller holds " + std::to_string(sheet.rows_available) + " (" +
               std::to_string(kInfoPeriod) + " less " + std::to_string(kInfoMargin) +
               " at each end): cut " + std::to_string(sheet.rows_needed - sheet.rows_available) +
               " rows; the text from line " + std::to_string(sheet.line + 1) + " on (" +
               std::to_string(text.lines.size() - sheet.line) + " of " +
               std::to_string(text.lines.size()) + " lines) does not fit";
      return false;
  }
  *tga = EncodeTarga(sheet.picture);
  made->title = FirstTitle(text.lines);
  made->last_inked_row = LastInkedRow(sheet.picture);
  return true;
}

// The background is settled before the loading screen, which may be drawn from it. The three files
// are added after the info sheet has succeeded too, so a failure adds none.
bool MakePictures(const ShowSources& s, std::vector<ShowFile>* files, MadeShow* made,
                  std::string* error) {
  Picture background, loading;
  if (s.background.empty()) {
    background = MakeBackground();
  } else if (ReadPictureCovering(s.background, kScreenWidth, kScreenHeight, &background, error)) {
    // The windows are drawn onto a supplied picture here; the default from MakeBackground is used
    // as it comes.
    DrawShowWindows(background);
  } else {
    return false;
  }
  if (!s.loading.empty()) {
    if (!ReadPictureCovering(s.loading, kScreenWidth, kScreenHeight, &loading, error)) return false;
  } else {
    // Without a loading picture, the default screen is used only if the background is the default
    // too. Otherwise it is derived from the given background, which already has its windows drawn.
    loading = s.background.empty() ? MakeLoadingScreen() : MakeLoadingScreenFrom(background);
  }
  // An empty picture is how a failed drawing shows up here, so both are tested before anything is
  // encoded.
  if (background.Empty() || loading.Empty()) {
    *error = "cannot draw the pictures: the font " ZEMLO_FONT_SANS " is missing";
    return false;
  }
  std::vector<uint8_t> info;
  if (!MakeInfo(s, &info, made, error)) return false;
  files->push_back({kLoadingFile, EncodeTarga(loading)});
  files->push_back({kBackgroundFile, EncodeTarga(background)});
  files->push_back({kInfoFile, std::move(info)});
  return true;
}

bool MakeMusic(const ShowSources& s, std::vector<uint8_t>* module, std::string* error) {
  if (s.music.empty()) {
    *module = MakeSong();
    // The comma expression sets the error and then yields false, so an empty module becomes a
    // failure with its reason.
    return !module->empty() || (*error = "cannot compose the default module", false);
  }
  if (!ReadNamedFile(s.music, "a module", kMaxFileBytes, module, error)) return false;
  int code = 0;
  const char* message = nullptr;
  // The module is opened just to prove that libopenmpt can load it, then destroyed. The bytes that
  // go into the show stay as they were read.
  openmpt_module* m = openmpt_module_create_from_memory2(
      module->data(), module->size(), openmpt_log_func_silent, nullptr, openmpt_error_func_store,
      nullptr, &code, &message, nullptr);
  if (!m) {
    // The reason is copied into a string before the library's message is freed; a null or empty
    // message gets a general one.
    const std::string why = message && *message ? message : "not a module libopenmpt knows";
    openmpt_free_string(message);
    *error = "cannot play " + s.music + ": " + why;
    return false;
  }
  openmpt_free_string(message);
  openmpt_module_destroy(m);
  return true;
}

// A finished animation file is loaded as a check and kept byte for byte, while a video is decoded
// to frames of the box's size and encoded.
bool MakeAnimationFile(const std::string& path, std::vector<uint8_t>* file, std::string* error) {
  if (EndsWithAnm(path)) {
    if (!ReadNamedFile(path, "an animation", kMaxFileBytes, file, error)) return false;
    CAnim anim;
    if (!anim.LoadFromMemory(file->data(), file->size())) {
      *error = path + ": not a usable animation file: " + MediaErrorText(anim.LastError());
      return false;
    }
    // Both sides must match at the same scale: 96x72 and 192x144 pass, 192x72 doesn't. The error
    // text spells these sizes out, so it has to change along with the constants.
    const bool fits =
        (anim.Width() == kAnimationWidth && anim.Height() == kAnimationHeight) ||
        (anim.Width() == 2 * kAnimationWidth && anim.Height() == 2 * kAnimationHeight);
    if (!fits) {
      *error = path + " is " + std::to_string(anim.Width()) + "x" + std::to_string(anim.Height()) +
               "; the box shows 96x72 or 192x144";
      return false;
    }
    return true;
  }
  std::vector<std::vector<uint32_t>> frames;
  if (!ReadVideoFrames(path, kAnimationWidth, kAnimationHeight, kShowVideoFrames, &frames, error))
    return false;
  *file = EncodeAnimation(frames, kAnimationWidth, kAnimationHeight, true);
  return !file->empty() || (*error = "cannot code the frames of " + path, false);
}

}  // namespace

// With three animations, slots 0 to 9 take 0, 1, 2, 0, 1, 2, 0, 1, 2, 0. A count of zero gives -1,
// which also avoids dividing by zero.
int AnimationForSlot(int slot, int count) { return count > 0 ? slot % count : -1; }

bool MakeShowFiles(const ShowSources& s, std::vector<ShowFile>* files, MadeShow* made,
                   std::string* error) {
  files->clear();
  *made = MadeShow();
  if (s.animations.size() > static_cast<size_t>(kAnimationCount)) {
    *error = "more than ten animations";
    return false;
  }
  if (!TextInit()) {
    *error = "cannot start the font renderer";
    return false;
  }
  std::vector<ShowFile> pictures;
  const bool pictures_ok = MakePictures(s, &pictures, made, error);
  // The renderer is stopped before the result is tested, so success and failure both pass through
  // here after a successful TextInit.
  TextQuit();
  if (!pictures_ok) return false;
  std::vector<uint8_t> module;
  if (!MakeMusic(s, &module, error)) return false;

  const int given = static_cast<int>(s.animations.size());
  // Each given animation is prepared once, however many slots it will fill, so a long video isn't
  // decoded again for each.
  std::vector<std::vector<uint8_t>> encoded(static_cast<size_t>(given));
  for (int i = 0; i < given; ++i)
    if (!MakeAnimationFile(s.animations[static_cast<size_t>(i)], &encoded[static_cast<size_t>(i)],
                           error))
      return false;
  for (int slot = 0; slot < kAnimationCount; ++slot) {
    // This must copy, not move, from encoded: a single given animation fills every slot, and
    // moving it out would leave the second slot empty.
    std::vector<uint8_t> bytes = given > 0
                                     ? encoded[static_cast<size_t>(AnimationForSlot(slot, given))]
                                     : MakeAnimation(slot);
    if (bytes.empty()) {
      *error = "cannot make " + AnimationFileName(slot);
      return false;
    }
    files->push_back({AnimationFileName(slot), std::move(bytes)});
  }
  for (ShowFile& f : pictures) files->push_back(std::move(f));
  files->push_back({kModuleFile, std::move(module)});
  return true;
}
