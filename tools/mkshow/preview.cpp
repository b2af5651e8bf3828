// preview.cpp - the preview is the first seconds of the show, recorded beside its archive.
#include "preview.h"

#include <filesystem>

#include "show_video.h"

bool CapturePreview(const std::string& archive, int seconds, std::string* error) {
  const std::filesystem::path video = std::filesystem::path(archive).parent_path() / "preview.mp4";
  return RecordShow(archive, std::to_string(seconds), 0, video.string(), error);
}
