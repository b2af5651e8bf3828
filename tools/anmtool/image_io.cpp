// image_io.cpp - picture files through stb_image, stb_image_write and stb_image_resize;
// JPEG backgrounds through libjpeg-turbo (jpeg_reader.h), which scales them while decoding.
#include "image_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_resize.h>
#include <stb/stb_image_write.h>

#ifdef ZEMLO_LIBJPEG
#include "jpeg_reader.h"
#endif

namespace {

bool EndsWith(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

std::vector<uint8_t> ToRgb(const uint32_t* pixels, size_t count) {
  std::vector<uint8_t> rgb(count * 3);
  for (size_t i = 0; i < count; ++i) {
    rgb[3 * i] = static_cast<uint8_t>(pixels[i] >> 16);
    rgb[3 * i + 1] = static_cast<uint8_t>(pixels[i] >> 8);
    rgb[3 * i + 2] = static_cast<uint8_t>(pixels[i]);
  }
  return rgb;
}

std::vector<uint32_t> FromRgb(const uint8_t* rgb, size_t count) {
  std::vector<uint32_t> pixels(count);
  for (size_t i = 0; i < count; ++i)
    pixels[i] = uint32_t{rgb[3 * i]} << 16 | uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2];
  return pixels;
}

struct Decoded {
  int width = 0;
  int height = 0;
  std::unique_ptr<uint8_t, void (*)(void*)> rgb{nullptr, stbi_image_free};
};

// stb_image's reasons are terse codes; the common ones in words, the rest as they are.
// A few paths of the decoder fail without one: those are damaged files too.
std::string Why(const char* reason) {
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

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Only regular files: a device or a pipe never ends.
File Open(const std::string& path, std::string* error) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    *error = "cannot read " + path + ": not a regular file";
    return File(nullptr, std::fclose);
  }
  File f(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!f) *error = "cannot read " + path + ": " + std::strerror(errno);
  return f;
}

bool WithinLimit(const std::string& path, int64_t width, int64_t height, std::string* error) {
  if (width * height <= kMaxPicturePixels) return true;
  *error = "cannot read " + path + ": " + std::to_string(width) + "x" + std::to_string(height) +
           " is more than 100 megapixels";
  return false;
}

// Decoded once to 8-bit RGB.
bool Decode(const std::string& path, std::FILE* f, Decoded* d, std::string* error) {
  int channels = 0;
  if (!stbi_info_from_file(f, &d->width, &d->height, &channels)) {
    *error = "cannot read " + path + ": " + Why(stbi_failure_reason());
    return false;
  }
  if (!WithinLimit(path, d->width, d->height, error)) return false;
  d->rgb.reset(stbi_load_from_file(f, &d->width, &d->height, &channels, 3));
  if (!d->rgb) {
    *error = "cannot read " + path + ": " + Why(stbi_failure_reason());
    return false;
  }
  return true;
}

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

// Decoded whole, then resampled from the crop.
bool StbCovering(const std::string& path, std::FILE* f, int32_t width, int32_t height,
                 std::vector<uint8_t>* out, std::string* error) {
  Decoded d;
  if (!Decode(path, f, &d, error)) return false;
  const int64_t w = d.width;
  const Crop crop = CoveringCrop(w, d.height, width, height);
  const uint8_t* corner = d.rgb.get() + (crop.top * w + crop.left) * 3;
  const stbir_filter filter = CoveringFilter(crop.width, crop.height, width, height);
  if (!stbir_resize_uint8_generic(corner, static_cast<int>(crop.width),
                                  static_cast<int>(crop.height), static_cast<int>(w * 3),
                                  out->data(), width, height, 0, 3, STBIR_ALPHA_CHANNEL_NONE, 0,
                                  STBIR_EDGE_CLAMP, filter, STBIR_COLORSPACE_LINEAR, nullptr)) {
    *error = "cannot scale " + path + ": out of memory";
    return false;
  }
  return true;
}

#ifdef ZEMLO_LIBJPEG
// A JPEG is decoded already scaled down as far as the crop allows, then resampled from
// the crop's place in the scaled picture.
bool JpegCovering(const std::string& path, std::FILE* f, int32_t width, int32_t height,
                  std::vector<uint8_t>* out, std::string* error) {
  int32_t w = 0, h = 0;
  std::string why;
  if (!ReadJpegSize(f, &w, &h, &why)) {
    *error = "cannot read " + path + ": " + why;
    return false;
  }
  if (!WithinLimit(path, w, h, error)) return false;
  const Crop crop = CoveringCrop(w, h, width, height);
  JpegPicture jpeg;
  if (!ReadJpegScaled(f, crop.width, crop.height, width, height, &jpeg, &why)) {
    *error = "cannot read " + path + ": " + why;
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
    *error = "cannot scale " + path + ": out of memory";
    return false;
  }
  return true;
}
#endif

}  // namespace

bool ReadPicture(const std::string& path, Picture* picture, std::string* error) {
  const File f = Open(path, error);
  Decoded d;
  if (!f || !Decode(path, f.get(), &d, error)) return false;
  picture->width = d.width;
  picture->height = d.height;
  picture->pixels =
      FromRgb(d.rgb.get(), static_cast<size_t>(d.width) * static_cast<size_t>(d.height));
  return true;
}

bool ReadPictureCovering(const std::string& path, int32_t width, int32_t height, Picture* picture,
                         std::string* error) {
  const File f = Open(path, error);
  if (!f) return false;
  std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
#ifdef ZEMLO_LIBJPEG
  const auto covering = IsJpeg(f.get()) ? JpegCovering : StbCovering;
#else
  const auto covering = StbCovering;
#endif
  if (!covering(path, f.get(), width, height, &out, error)) return false;
  picture->width = width;
  picture->height = height;
  picture->pixels = FromRgb(out.data(), static_cast<size_t>(width) * static_cast<size_t>(height));
  return true;
}

bool ResizePicture(Picture& picture, int32_t width, int32_t height) {
  if (picture.width == width && picture.height == height) return true;
  const auto in = ToRgb(picture.pixels.data(), picture.pixels.size());
  std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  if (!stbir_resize_uint8(in.data(), picture.width, picture.height, 0, out.data(), width, height, 0,
                          3))
    return false;
  picture.width = width;
  picture.height = height;
  picture.pixels = FromRgb(out.data(), static_cast<size_t>(width) * static_cast<size_t>(height));
  return true;
}

bool IsPictureName(const std::string& path) {
  std::string lower = path;
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (const char* tail :
       {".png", ".tga", ".ppm", ".pgm", ".pnm", ".bmp", ".jpg", ".jpeg", ".gif", ".psd"})
    if (EndsWith(lower, tail)) return true;
  return false;
}

bool IsWritableName(const std::string& path) {
  return EndsWith(path, ".png") || EndsWith(path, ".ppm");
}

bool WritePicture(const std::string& path, const uint32_t* pixels, int32_t width, int32_t height,
                  std::string* error) {
  const auto rgb = ToRgb(pixels, static_cast<size_t>(width) * static_cast<size_t>(height));
  if (EndsWith(path, ".png")) {
    if (width > 0 && height > 0 &&
        stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3))
      return true;
    *error = "cannot write " + path;
    return false;
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  bool ok = f && std::fprintf(f, "P6\n%d %d\n255\n", width, height) > 0 &&
            std::fwrite(rgb.data(), 1, rgb.size(), f) == rgb.size();
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok) *error = "cannot write " + path + ": " + std::strerror(errno);
  return ok;
}
