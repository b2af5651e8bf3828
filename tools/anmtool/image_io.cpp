// image_io.cpp - picture files through stb_image, stb_image_write and stb_image_resize.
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

#include "picture_reading.h"

namespace {

// Converts between picture files and pixels packed as 0x00RRGGBB. Reading opens the file, checks
// the size in its header against the limit, decodes to RGB bytes and packs them. Resizing and
// writing first unpack to the same RGB bytes, three to a pixel with no padding, because the stb
// calls work on those. Alpha is not kept on any of these paths.
bool EndsWith(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Drops the top byte of each pixel: 0x00123456 becomes 12 34 56.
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
  // stb allocated this buffer, so it goes back through stb's own free function.
  std::unique_ptr<uint8_t, void (*)(void*)> rgb{nullptr, stbi_image_free};
};

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Only regular files: a device or a pipe never ends.
File Open(const std::string& path, std::string* error) {
  // With an error code, status does not throw. A missing file passes the check below and fails in
  // fopen, which supplies the reason.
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

// An empty text from PictureTooLarge means that the size is accepted.
bool WithinLimit(const std::string& path, int64_t width, int64_t height, std::string* error) {
  *error = PictureTooLarge(path, width, height);
  return error->empty();
}

// Decoded once to 8-bit RGB.
bool Decode(const std::string& path, std::FILE* f, Decoded* d, std::string* error) {
  int channels = 0;
  // Reads only the header and puts the file position back, so the load below starts from the same
  // place.
  if (!stbi_info_from_file(f, &d->width, &d->height, &channels)) {
    *error = "cannot read " + path + ": " + StbReasonInWords(stbi_failure_reason());
    return false;
  }
  // Must come before the load, which allocates memory for the size the header claims.
  if (!WithinLimit(path, d->width, d->height, error)) return false;
  // The final 3 asks for RGB whatever the file holds; channels receives the file's own count.
  d->rgb.reset(stbi_load_from_file(f, &d->width, &d->height, &channels, 3));
  if (!d->rgb) {
    *error = "cannot read " + path + ": " + StbReasonInWords(stbi_failure_reason());
    return false;
  }
  return true;
}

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

bool ResizePicture(Picture& picture, int32_t width, int32_t height) {
  if (picture.width == width && picture.height == height) return true;
  const auto in = ToRgb(picture.pixels.data(), picture.pixels.size());
  std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  // Strides of 0 mean tightly packed rows. The picture is changed only after success, so a failure
  // leaves it whole.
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
  // Lowers ASCII letters only, independent of the locale.
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (const char* tail :
       {".png", ".tga", ".ppm", ".pgm", ".pnm", ".bmp", ".jpg", ".jpeg", ".gif", ".psd"})
    if (EndsWith(lower, tail)) return true;
  return false;
}

// Case matters here, unlike in IsPictureName: "OUT.PNG" is refused.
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
  // fclose writes out what is still buffered, so a full disk may show only here.
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok) *error = "cannot write " + path + ": " + std::strerror(errno);
  return ok;
}
