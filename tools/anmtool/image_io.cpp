// image_io.cpp - picture files through stb_image, stb_image_write and stb_image_resize.
#include "image_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_resize.h>
#include <stb/stb_image_write.h>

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

}  // namespace

bool ReadPicture(const std::string& path, Picture* picture, std::string* error) {
  int w = 0, h = 0, channels = 0;
  std::unique_ptr<uint8_t, void (*)(void*)> rgb(stbi_load(path.c_str(), &w, &h, &channels, 3),
                                                stbi_image_free);
  if (!rgb) {
    *error = "cannot read " + path + ": " + stbi_failure_reason();
    return false;
  }
  picture->width = w;
  picture->height = h;
  picture->pixels = FromRgb(rgb.get(), static_cast<size_t>(w) * static_cast<size_t>(h));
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
