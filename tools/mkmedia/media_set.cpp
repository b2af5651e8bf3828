// media_set.cpp - generates the fourteen media files and writes them out.
#include "media_set.h"

#include <filesystem>
#include <functional>

#include "animations.h"
#include "font.h"
#include "pictures.h"
#include "song.h"
#include "tga_writer.h"
#include "whole_file.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  return WriteWholeFile(path.string(), bytes);
}

bool WritePicture(const std::filesystem::path& folder, const char* name,
                  const std::function<Canvas()>& make, std::string* error) {
  Canvas picture = make();
  std::vector<uint8_t> file = picture.Empty() ? std::vector<uint8_t>{} : EncodeTarga(picture);
  if (file.empty()) {
    *error = std::string("cannot draw ") + name + " (a font is missing, or the text does not fit)";
    return false;
  }
  if (!WriteFile(folder / name, file)) {
    *error = "cannot write " + (folder / name).string();
    return false;
  }
  return true;
}

}  // namespace

bool WriteMediaSet(const std::string& folder, std::string* error) {
  std::error_code ec;
  const std::filesystem::path dir(folder);
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir)) {
    *error = "cannot create " + folder;
    return false;
  }
  if (!TextInit()) {
    *error = "cannot start the font renderer";
    return false;
  }
  bool ok = WritePicture(dir, "loading.tga", MakeLoadingScreen, error) &&
            WritePicture(dir, "bg.tga", MakeBackground, error) &&
            WritePicture(dir, "info.tga", MakeInfoText, error);
  TextQuit();
  if (!ok) return false;

  for (int i = 0; i < kAnimationCount; ++i) {
    const std::string name = AnimationFileName(i);
    std::vector<uint8_t> file = MakeAnimation(i);
    if (file.empty() || !WriteFile(dir / name, file)) {
      *error = "cannot write " + (dir / name).string();
      return false;
    }
  }
  const std::vector<uint8_t> song = MakeSong();
  if (song.empty()) {
    *error = "cannot compose trellum.mod";
    return false;
  }
  if (!WriteFile(dir / "trellum.mod", song)) {
    *error = "cannot write " + (dir / "trellum.mod").string();
    return false;
  }
  return true;
}
