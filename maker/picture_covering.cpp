// picture_covering.cpp - stb_image and stb_image_resize, compiled here as private
// copies (the tools' own picture files have theirs), and libjpeg-turbo.
#include "picture_covering.h"

#include <algorithm>
#include <memory>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_resize.h>

#include "picture_reading.h"
#ifdef ZEMLO_LIBJPEG
#include "jpeg_reader.h"
#endif

namespace {

using Rgb = std::vector<uint8_t>;

// The largest centred crop of width:height's aspect in a picture of w x h.
struct Crop {
  int64_t left, top, width, height;
};
Crop CoveringCrop(int64_t w, int64_t h, int32_t width, int32_t height) {
  int64_t crop_w = w, crop_h = h;
  if (w * height > h * width)
    crop_w = std::max<int64_t>(1, (h * width + height / 2) / height);
  else
    crop_h = std::max<int64_t>(1, (w * height + width / 2) / width);
  return {(w - crop_w) / 2, (h - crop_h) / 2, crop_w, crop_h};
}

// Shrinking by half or more: the box filter is the area average, and the cheapest for
// the many input pixels of a camera's picture; otherwise stb's default filters.
stbir_filter CoveringFilter(int64_t crop_w, int64_t crop_h, int32_t width, int32_t height) {
  return crop_w >= 2 * width && crop_h >= 2 * height ? STBIR_FILTER_BOX : STBIR_FILTER_DEFAULT;
}

// Packed 8-bit RGB of w x h resampled from the crop to cover width x height.
bool ResampleCovering(const uint8_t* rgb, int64_t w, int64_t h, int32_t width, int32_t height,
                      Rgb* out) {
  const Crop crop = CoveringCrop(w, h, width, height);
  const uint8_t* corner = rgb + (crop.top * w + crop.left) * 3;
  const stbir_filter filter = CoveringFilter(crop.width, crop.height, width, height);
  return stbir_resize_uint8_generic(corner, static_cast<int>(crop.width),
                                    static_cast<int>(crop.height), static_cast<int>(w * 3),
                                    out->data(), width, height, 0, 3, STBIR_ALPHA_CHANNEL_NONE, 0,
                                    STBIR_EDGE_CLAMP, filter, STBIR_COLORSPACE_LINEAR, nullptr);
}

void ToPicture(const Rgb& rgb, int32_t width, int32_t height, Picture* picture) {
  picture->width = width;
  picture->height = height;
  picture->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (size_t i = 0; i < picture->pixels.size(); ++i)
    picture->pixels[i] =
        uint32_t{rgb[3 * i]} << 16 | uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2];
}

// Decoded whole to 8-bit RGB, then resampled from the crop.
bool StbCovering(std::span<const uint8_t> file, const std::string& name, int32_t width,
                 int32_t height, Rgb* out, std::string* error) {
  const int length = static_cast<int>(std::min<size_t>(file.size(), INT32_MAX));
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(file.data(), length, &w, &h, &channels)) {
    *error = "cannot read " + name + ": " + StbReasonInWords(stbi_failure_reason());
    return false;
  }
  if (!(*error = PictureTooLarge(name, w, h)).empty()) return false;
  const std::unique_ptr<uint8_t, void (*)(void*)> rgb(
      stbi_load_from_memory(file.data(), length, &w, &h, &channels, 3), stbi_image_free);
  if (!rgb) {
    *error = "cannot read " + name + ": " + StbReasonInWords(stbi_failure_reason());
    return false;
  }
  if (!ResampleCovering(rgb.get(), w, h, width, height, out)) {
    *error = "cannot scale " + name + ": out of memory";
    return false;
  }
  return true;
}

#ifdef ZEMLO_LIBJPEG
// A JPEG is decoded already scaled down as far as the crop allows, then resampled from
// the crop's place in the scaled picture.
bool JpegCovering(std::span<const uint8_t> file, const std::string& name, int32_t width,
                  int32_t height, Rgb* out, std::string* error) {
  int32_t w = 0, h = 0;
  std::string why;
  if (!ReadJpegSize(file, &w, &h, &why)) {
    *error = "cannot read " + name + ": " + why;
    return false;
  }
  if (!(*error = PictureTooLarge(name, w, h)).empty()) return false;
  const Crop crop = CoveringCrop(w, h, width, height);
  JpegPicture jpeg;
  if (!ReadJpegScaled(file, crop.width, crop.height, width, height, &jpeg, &why)) {
    *error = "cannot read " + name + ": " + why;
    return false;
  }
  // The crop in the scaled picture: the same fractions of it as of the stored one.
  const float s0 = static_cast<float>(crop.left) / static_cast<float>(w);
  const float t0 = static_cast<float>(crop.top) / static_cast<float>(h);
  const float s1 = static_cast<float>(crop.left + crop.width) / static_cast<float>(w);
  const float t1 = static_cast<float>(crop.top + crop.height) / static_cast<float>(h);
  const int64_t scaled_w = crop.width * jpeg.width / w, scaled_h = crop.height * jpeg.height / h;
  const stbir_filter filter = CoveringFilter(scaled_w, scaled_h, width, height);
  if (!stbir_resize_region(jpeg.rgb.data(), jpeg.width, jpeg.height, jpeg.width * 3, out->data(),
                           width, height, 0, STBIR_TYPE_UINT8, 3, STBIR_ALPHA_CHANNEL_NONE, 0,
                           STBIR_EDGE_CLAMP, STBIR_EDGE_CLAMP, filter, filter,
                           STBIR_COLORSPACE_LINEAR, nullptr, s0, t0, s1, t1)) {
    *error = "cannot scale " + name + ": out of memory";
    return false;
  }
  return true;
}
#endif

}  // namespace

bool DecodePictureCovering(std::span<const uint8_t> file, const std::string& name, int32_t width,
                           int32_t height, Picture* picture, std::string* error) {
  Rgb out(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
#ifdef ZEMLO_LIBJPEG
  const auto covering = IsJpeg(file) ? JpegCovering : StbCovering;
#else
  const auto covering = StbCovering;
#endif
  if (!covering(file, name, width, height, &out, error)) return false;
  ToPicture(out, width, height, picture);
  return true;
}

bool ReadPictureSize(std::span<const uint8_t> file, int32_t* width, int32_t* height) {
  int w = 0, h = 0, channels = 0;
  const int length = static_cast<int>(std::min<size_t>(file.size(), INT32_MAX));
  if (!stbi_info_from_memory(file.data(), length, &w, &h, &channels)) return false;
  *width = w;
  *height = h;
  return true;
}

bool CoverRgbPixels(std::span<const uint8_t> rgb, int32_t w, int32_t h, int32_t width,
                    int32_t height, Picture* picture) {
  if (w <= 0 || h <= 0 || rgb.size() / 3 / static_cast<size_t>(w) < static_cast<size_t>(h))
    return false;
  Rgb out(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  if (!ResampleCovering(rgb.data(), w, h, width, height, &out)) return false;
  ToPicture(out, width, height, picture);
  return true;
}
