// show_sources.cpp - each named file read, or decoded, in the order the show is made.
#include "show_sources.h"

#include "default_fonts.h"
#include "picture_covering.h"
#include "video_frames.h"
#include "whole_file.h"

using namespace zemlo99;

namespace {

// Gathers the material of a show into one ShowInput, reading files but leaving most decoding for
// later. Pictures, text, music and .anm files are kept as bytes, while other animations are
// decoded to frames here. Byte reads go through ReadInput, which finds the size limit and the
// wording for errors from the kind of input. ReadPictureCovering stands apart from that path: it
// reads one picture and decodes it at once to the size asked for.
bool EndsWithAnm(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return tail == ".anm";
}

// A named file of a kind, within the kind's limit (show_media.h).
bool ReadInput(const std::string& path, ShowInputKind kind, std::vector<uint8_t>* bytes,
               std::string* error) {
  const ShowInputLimit limit = InputLimit(kind);
  return ReadNamedFile(path, limit.what, limit.max_bytes, bytes, error);
}

// Read only: the maker decodes it, in the order the show is made.
bool ReadPictureSource(const std::string& path, ShowInputFile* picture, std::string* error) {
  // An omitted picture is a success that leaves name and bytes empty, not an error.
  if (path.empty()) return true;
  picture->name = path;
  return ReadInput(path, ShowInputKind::Picture, &picture->bytes, error);
}

// The suffix decides the form: an .anm is wrapped as its raw bytes with no check of its contents
// here, and anything else must decode as a video.
bool ReadAnimation(const std::string& path, ShowAnimation* animation, std::string* error) {
  if (EndsWithAnm(path)) {
    std::vector<uint8_t> file;
    if (!ReadInput(path, ShowInputKind::Animation, &file, error)) return false;
    *animation = ShowAnimation::File(path, std::move(file));
    return true;
  }
  std::vector<std::vector<uint32_t>> frames;
  if (!ReadVideoFrames(path, kAnimationWidth, kAnimationHeight, kShowVideoFrames, &frames, error))
    return false;
  *animation = ShowAnimation::Frames(path, std::move(frames));
  return true;
}

}  // namespace

bool ReadPictureCovering(const std::string& path, int32_t width, int32_t height, Picture* picture,
                         std::string* error) {
  std::vector<uint8_t> file;
  return ReadInput(path, ShowInputKind::Picture, &file, error) &&
         DecodePictureCovering(file, path, width, height, picture, error);
}

// Sources are read in a fixed order, so with several bad files the first in that order is the one
// reported. After a failure *in is partly filled.
bool ReadShowSources(const ShowSources& s, ShowInput* in, std::string* error) {
  *in = ShowInput();
  in->fonts = ReadDefaultFonts();
  // A given font goes in its own field beside the defaults, which are read either way.
  if (!s.font.empty()) in->font = ReadFontFile(s.font);
  if (!ReadPictureSource(s.background, &in->background, error) ||
      !ReadPictureSource(s.loading, &in->loading, error))
    return false;
  in->text.name = s.text;
  // The text is required, so unlike pictures and music it has no test for an empty path.
  if (!ReadInput(s.text, ShowInputKind::Text, &in->text.bytes, error)) return false;
  if (!s.music.empty()) {
    in->music.name = s.music;
    if (!ReadInput(s.music, ShowInputKind::Module, &in->music.bytes, error)) return false;
  }
  for (const std::string& path : s.animations) {
    // The entry is added first and filled in place, which keeps the animations in the order given.
    in->animations.emplace_back();
    if (!ReadAnimation(path, &in->animations.back(), error)) return false;
  }
  return true;
}
