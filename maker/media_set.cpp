// media_set.cpp - generates the fourteen media files.
#include "media_set.h"

#include "animations.h"
#include "pictures.h"
#include "song.h"
#include "tga_writer.h"

using namespace zemlo99;

namespace {

// An empty picture is how the drawing functions report failure, so it is not encoded; an empty
// encoding counts as the same failure. *error is written only then.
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

bool MakeMediaSet(const ShowFonts& fonts, std::vector<ShowFile>* files, std::string* error) {
  // Old entries go first, but a failure further down leaves the files made so far in the list, so
  // callers must go by the return value.
  files->clear();
  // The files are appended in this order, and the first failure stops the rest from being made.
  if (!AddPicture(kLoadingFile, MakeLoadingScreen(fonts), files, error) ||
      !AddPicture(kBackgroundFile, MakeBackground(fonts), files, error) ||
      !AddPicture(kInfoFile, MakeInfoText(fonts), files, error))
    return false;
  for (int i = 0; i < kAnimationCount; ++i) {
    std::vector<uint8_t> file = MakeAnimation(i);
    // Here too, no bytes means failure.
    if (file.empty()) {
      *error = "cannot make " + AnimationFileName(i);
      return false;
    }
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
