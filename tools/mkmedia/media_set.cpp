// media_set.cpp - generates the fourteen media files, writes them out and packs them.
#include "media_set.h"

#include <filesystem>

#include "animations.h"
#include "font.h"
#include "pictures.h"
#include "song.h"
#include "tga_writer.h"
#include "whole_file.h"

using namespace zemlo99;

namespace {

// Builds the show as a list of named byte blocks: three pictures, ten animations, then the module.
// AddPicture encodes and appends one picture, MakeMediaSet runs the generators in order and stops
// at the first that yields nothing, and WriteMediaSet saves the list and packs it.
bool AddPicture(const char* name, Picture picture, std::vector<ShowFile>* files,
                std::string* error) {
  std::vector<uint8_t> file = picture.Empty() ? std::vector<uint8_t>{} : EncodeTarga(picture);
  if (file.empty()) {
    *error = std::string("cannot draw ") + name + " (a font is missing, or the text does not fit)";
    return false;
  }
  files->push_back({name, std::move(file)});
  return true;
}

}  // namespace

// After a failure files holds what was made so far, so only the result tells whether the list is
// complete.
bool MakeMediaSet(std::vector<ShowFile>* files, std::string* error) {
  files->clear();
  if (!TextInit()) {
    *error = "cannot start the font renderer";
    return false;
  }
  // && stops at the first failure, so error names the picture that caused it.
  const bool ok = AddPicture(kLoadingFile, MakeLoadingScreen(), files, error) &&
                  AddPicture(kBackgroundFile, MakeBackground(), files, error) &&
                  AddPicture(kInfoFile, MakeInfoText(), files, error);
  // Comes before the test of ok so that the font renderer is shut down on both paths; nothing
  // after this may set text.
  TextQuit();
  if (!ok) return false;
  for (int i = 0; i < kAnimationCount; ++i) {
    std::vector<uint8_t> file = MakeAnimation(i);
    if (file.empty()) {
      *error = "cannot make " + AnimationFileName(i);
      return false;
    }
    // For i = 9 the name is 10 in hexadecimal, "a.anm".
    files->push_back({AnimationFileName(i), std::move(file)});
  }
  std::vector<uint8_t> song = MakeSong();
  if (song.empty()) {
    *error = std::string("cannot compose ") + kModuleFile;
    return false;
  }
  files->push_back({kModuleFile, std::move(song)});
  return true;
}

bool WriteMediaSet(const std::string& folder, const std::string& archive, std::string* error) {
  std::error_code ec;
  const std::filesystem::path dir(folder);
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir)) {
    *error = "cannot create " + folder;
    return false;
  }
  std::vector<ShowFile> files;
  if (!MakeMediaSet(&files, error)) return false;
  for (const ShowFile& f : files) {
    if (!WriteWholeFile((dir / f.name).string(), f.bytes)) {
      *error = "cannot write " + (dir / f.name).string();
      return false;
    }
  }
  // With no archive named, the folder alone is the result.
  return archive.empty() || WriteShowArchive(files, archive, true, error);
}
