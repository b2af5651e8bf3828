// show_media.cpp - pictures framed, the info text set from the invitation, animations
// from frames or animation files, the module checked.
#include "show_media.h"

#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "anim.h"
#include "animations.h"
#include "anm_encoder.h"
#include "archive_format.h"
#include "font.h"
#include "info_text.h"
#include "invitation_text.h"
#include "picture_covering.h"
#include "pictures.h"
#include "scene_style.h"
#include "scenery.h"
#include "song.h"
#include "tga_writer.h"
#include "too_large.h"

using namespace zemlo99;

namespace {

// Names a character for a message, as its code and as itself in UTF-8: 0xE5 gives "U+00E5 'å'".
// The branches write one to four bytes; for 0xE5 the lead byte is 0xC0 | 3 = 0xC3 and the second
// 0x80 | 0x25 = 0xA5.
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
  // Row 0 is not looked at, as the answer is 0 whether it has ink or not. The mask leaves the top
  // byte of a pixel out of the comparison.
  for (int32_t y = sheet.height - 1; y > 0; --y)
    for (int32_t x = 0; x < sheet.width; ++x)
      if ((sheet.At(x, y) & 0xFFFFFF) != kInfoColourKey) return y;
  return 0;
}

}  // namespace

ShowInputLimit InputLimit(ShowInputKind kind) {
  switch (kind) {
    case ShowInputKind::Text:
      return {"an invitation text", kMaxTextBytes};
    case ShowInputKind::Picture:
      return {"a picture", kMaxPictureFileBytes};
    case ShowInputKind::Module:
      return {"a module", kMaxFileBytes};
    case ShowInputKind::Animation:
      return {"an animation", kMaxFileBytes};
    // Leaves the switch for the return below it, which gives the function a value on each path.
    case ShowInputKind::Font:
      break;
  }
  return {"a font", kMaxFontBytes};
}

// A size equal to the limit passes. Callers assign the result to *error and test it for emptiness,
// so a passed check also clears an older message.
std::string InputTooLarge(ShowInputKind kind, const std::string& name, uint64_t size) {
  const ShowInputLimit limit = InputLimit(kind);
  if (size <= limit.max_bytes) return "";
  // The same words MakeInfoSheet uses for a font that cannot be read, so both cases read alike to
  // the user.
  if (kind == ShowInputKind::Font) return "cannot open the font " + name;
  return FileTooLargeText(name, limit.what, limit.max_bytes);
}

// Checks the size, parses the text, sets it in the fonts and turns each problem into a one-line
// reason. *tga and *made are written only once all of that has succeeded. *line is reset first, so
// it stays 0 for refusals that belong to no line, such as a text that does not parse.
bool MakeInfoSheet(const ShowInput& s, std::vector<uint8_t>* tga, MadeShow* made,
                   std::string* error, int32_t* line) {
  if (line) *line = 0;
  if (!(*error = InputTooLarge(ShowInputKind::Text, s.text.name, s.text.bytes.size())).empty())
    return false;
  InvitationText text;
  if (!ParseInvitation(
          std::string_view(reinterpret_cast<const char*>(s.text.bytes.data()), s.text.bytes.size()),
          &text, error)) {
    *error = s.text.name + ": " + *error;
    return false;
  }
  // A font given for the text stands in for both the regular and the bold one, so headings use it
  // too.
  const ShowFonts own{s.font, s.font};
  const InfoSheet sheet =
      SetInfoText(text.lines, s.font.name.empty() ? s.fonts : own, InfoPlace::Top);
  switch (sheet.problem) {
    case InfoProblem::None:
      break;
    case InfoProblem::FontUnreadable:
      *error = "cannot open the font " + sheet.font;
      return false;
    case InfoProblem::MissingGlyph:
      // sheet.line counts from 0; messages and *line count from 1.
      if (line) *line = sheet.line + 1;
      *error = s.text.name + " line " + std::to_string(sheet.line + 1) + ": the font " +
               sheet.font + " has no " + Describe(sheet.code_point);
      return false;
    case InfoProblem::TooLong:
      if (line) *line = sheet.line + 1;
      *error = s.text.name + " needs " + std::to_string(sheet.rows_needed) +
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

namespace {

bool Covering(const ShowInputFile& file, Picture* picture, std::string* error) {
  return DecodePictureCovering(file.bytes, file.name, kScreenWidth, kScreenHeight, picture, error);
}

// The background comes first because the loading screen may be made from it. The files are
// appended only after all three pictures are ready, so a failure adds none.
bool MakePictures(const ShowInput& s, std::vector<ShowFile>* files, MadeShow* made,
                  std::string* error) {
  Picture background, loading;
  if (!s.background.Given()) {
    background = MakeBackground(s.fonts);
  } else if (Covering(s.background, &background, error)) {
    // A visitor's picture has no panel or animation box of its own, so they are drawn onto it
    // here.
    DrawShowWindows(background);
  } else {
    return false;
  }
  if (s.loading.Given()) {
    if (!Covering(s.loading, &loading, error)) return false;
  } else {
    // Without a loading picture, a given background is reused, with the panel and box already
    // drawn on it; without either, the default screen is drawn.
    loading = s.background.Given() ? MakeLoadingScreenFrom(background, s.fonts)
                                   : MakeLoadingScreen(s.fonts);
  }
  // The drawing functions report a font they cannot open by an empty picture, so both pictures are
  // tested before anything is encoded.
  if (background.Empty() || loading.Empty()) {
    *error = "cannot draw the pictures: the font " + s.fonts.regular.name + " is missing";
    return false;
  }
  std::vector<uint8_t> info;
  if (!MakeInfoSheet(s, &info, made, error)) return false;
  files->push_back({kLoadingFile, EncodeTarga(loading)});
  files->push_back({kBackgroundFile, EncodeTarga(background)});
  files->push_back({kInfoFile, std::move(info)});
  return true;
}

bool MakeMusic(const ShowInput& s, std::vector<uint8_t>* module, std::string* error) {
  if (!s.music.Given()) {
    *module = MakeSong();
    // The part after || runs only when the module is empty; the comma sets the reason and then
    // yields false.
    return !module->empty() || (*error = "cannot compose the default module", false);
  }
  *module = s.music.bytes;
  // Only the verdict and the reason matter here; the title and length are dropped.
  ModuleFacts facts;
  return CheckShowModule(s.music, &facts, error);
}

// An animation file is passed on byte for byte once it is checked; frames are encoded. On false
// *file may already be filled, so the caller must not use it.
bool MakeAnimationFile(const ShowAnimation& a, std::vector<uint8_t>* file, std::string* error) {
  if (a.is_file) {
    *file = a.file;
    int32_t frames = 0;
    return CheckAnimationFile(a.name, a.file, &frames, error);
  }
  // At 96 x 72 each frame must hold exactly 6912 pixels. No frames, more than 3000, or one of
  // another size leave the file empty, which is refused with the same words as a failure of the
  // encoder.
  const size_t pixels = size_t{kAnimationWidth} * kAnimationHeight;
  const bool sized =
      !a.frames.empty() && a.frames.size() <= size_t{kShowVideoFrames} &&
      std::all_of(a.frames.begin(), a.frames.end(),
                  [&](const std::vector<uint32_t>& f) { return f.size() == pixels; });
  *file = sized ? EncodeAnimation(a.frames, kAnimationWidth, kAnimationHeight, true)
                : std::vector<uint8_t>{};
  return !file->empty() || (*error = "cannot code the frames of " + a.name, false);
}

}  // namespace

ShowAnimation ShowAnimation::File(std::string name, std::vector<uint8_t> bytes) {
  ShowAnimation a;
  a.name = std::move(name);
  a.is_file = true;
  a.file = std::move(bytes);
  return a;
}

// is_file stays false, and that flag, not which vector is filled, sends the animation to the
// encoder.
ShowAnimation ShowAnimation::Frames(std::string name, std::vector<std::vector<uint32_t>> frames) {
  ShowAnimation a;
  a.name = std::move(name);
  a.frames = std::move(frames);
  return a;
}

// Loads the module with libopenmpt just to see whether it can be played, reads its facts and
// destroys it again. *facts is written only on success.
bool CheckShowModule(const ShowInputFile& music, ModuleFacts* facts, std::string* error) {
  if (!(*error = InputTooLarge(ShowInputKind::Module, music.name, music.bytes.size())).empty())
    return false;
  int code = 0;
  const char* message = nullptr;
  // The log is silenced and errors are stored instead of printed, so the reason arrives in
  // message.
  openmpt_module* m = openmpt_module_create_from_memory2(
      music.bytes.data(), music.bytes.size(), openmpt_log_func_silent, nullptr,
      openmpt_error_func_store, nullptr, &code, &message, nullptr);
  if (!m) {
    // Copied before the library's string is freed on the next line. A missing or empty message
    // gets a general reason.
    const std::string why = message && *message ? message : "not a module libopenmpt knows";
    openmpt_free_string(message);
    *error = "cannot play " + music.name + ": " + why;
    return false;
  }
  openmpt_free_string(message);
  const char* title = openmpt_module_get_metadata(m, "title");
  // The library owns the returned string, so it is copied before it is freed; a null title becomes
  // an empty one.
  facts->title = title ? title : "";
  openmpt_free_string(title);
  facts->seconds = openmpt_module_get_duration_seconds(m);
  openmpt_module_destroy(m);
  return true;
}

// Loads the file with the CAnim class, so the check is a real load. *frames is set only when the
// file is accepted.
bool CheckAnimationFile(const std::string& name, const std::vector<uint8_t>& file, int32_t* frames,
                        std::string* error) {
  if (!(*error = InputTooLarge(ShowInputKind::Animation, name, file.size())).empty()) return false;
  CAnim anim;
  if (!anim.LoadFromMemory(file.data(), file.size())) {
    *error = name + ": not a usable animation file: " + MediaErrorText(anim.LastError());
    return false;
  }
  // Both sides must match together: 96x72 or exactly twice that passes, 192x72 does not.
  const bool fits = (anim.Width() == kAnimationWidth && anim.Height() == kAnimationHeight) ||
                    (anim.Width() == 2 * kAnimationWidth && anim.Height() == 2 * kAnimationHeight);
  if (!fits) {
    *error = name + " is " + std::to_string(anim.Width()) + "x" + std::to_string(anim.Height()) +
             "; the box shows 96x72 or 192x144";
    return false;
  }
  *frames = anim.GetFrameCount();
  return true;
}

// Given animations repeat in turn: with three, slots 0 to 9 take 0, 1, 2, 0, 1, 2, 0, 1, 2, 0.
// With none the result is -1, which must not be used as an index.
int AnimationForSlot(int slot, int count) { return count > 0 ? slot % count : -1; }

// Pictures and music are made first and kept aside, so a refusal of any input leaves files empty.
// The result is ten animations, three pictures and the module; PackShowArchive puts them in the
// archive's order, so this order does not matter to it.
bool MakeShowFiles(const ShowInput& s, std::vector<ShowFile>* files, MadeShow* made,
                   std::string* error) {
  files->clear();
  *made = MadeShow();
  if (s.animations.size() > static_cast<size_t>(kAnimationCount)) {
    *error = "more than ten animations";
    return false;
  }
  std::vector<ShowFile> pictures;
  if (!MakePictures(s, &pictures, made, error)) return false;
  std::vector<uint8_t> module;
  if (!MakeMusic(s, &module, error)) return false;

  const int given = static_cast<int>(s.animations.size());
  // Each given animation is checked or encoded once here, however many slots it will fill.
  std::vector<std::vector<uint8_t>> encoded(static_cast<size_t>(given));
  for (int i = 0; i < given; ++i)
    if (!MakeAnimationFile(s.animations[static_cast<size_t>(i)], &encoded[static_cast<size_t>(i)],
                           error))
      return false;
  for (int slot = 0; slot < kAnimationCount; ++slot) {
    // A copy, as several slots can share one animation. With none given, each slot gets its own
    // default animation.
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
