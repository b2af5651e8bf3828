// picture_reading.h - what every reader of picture files shares: the size refused
// before decoding, and stb_image's reasons in words.
//
//   if (w * h > kMaxPicturePixels) ...
//   *error = "cannot read " + name + ": " + StbReasonInWords(stbi_failure_reason());
#pragma once

#include <cstdint>
#include <string>

// Pictures larger than this are refused before they are decoded.
constexpr int64_t kMaxPicturePixels = 100'000'000;

// stb_image's reasons are terse codes; the common ones in words, the rest as they are.
// A few paths of the decoder fail without one: those are damaged files too.
inline std::string StbReasonInWords(const char* reason) {
  std::string code = reason ? reason : "";
  for (char& c : code)
    if (c < 0x20 || c > 0x7E) c = '?';  // chunk names of damaged PNGs come through raw
  static const struct {
    const char* code;
    const char* words;
  } kWords[] = {
      {"outofdata", "damaged: the file ends early"},
      {"unknown image type", "not a PNG, JPEG, TGA, BMP, GIF, PSD or PNM picture"},
      {"outofmem", "out of memory"},
      {"too large", "too large a picture"},
  };
  for (const auto& w : kWords)
    if (code == w.code) return w.words;
  if (code.empty()) return "damaged, or not a picture";
  return "damaged (" + code + ")";
}

// "cannot read NAME: WxH is more than 100 megapixels", or empty when within the limit.
inline std::string PictureTooLarge(const std::string& name, int64_t width, int64_t height) {
  if (width * height <= kMaxPicturePixels) return "";
  return "cannot read " + name + ": " + std::to_string(width) + "x" + std::to_string(height) +
         " is more than 100 megapixels";
}
