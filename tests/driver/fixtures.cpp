// fixtures.cpp - writers of the small test media files.
#include "fixtures.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "debug_screen.h"
#include "text_screen.h"

namespace {

// Builds test media as byte vectors and puts them on disk. The small Put helpers append numbers
// and text fields to a growing buffer, so the order of the calls is the file layout. The picture,
// frame, animation and module builders return such buffers, IntroMedia gathers them under their
// file names, and WriteArchive packs named buffers into one file. TempWorkDir gives relative paths
// a folder of their own, and DebugLines reads back the log.
void Put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
// High byte first, as the MOD format stores its 16-bit words; Put16 above is for Targa's
// low-byte-first fields.
void PutBig16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v >> 8));
  b.push_back(static_cast<uint8_t>(v));
}
// Writes exactly `field` bytes: shorter text is padded with zeros and longer text is cut without a
// terminator.
void PutText(Bytes& b, const char* text, size_t field) {
  const size_t n = std::strlen(text);
  for (size_t i = 0; i < field; ++i) b.push_back(i < n ? static_cast<uint8_t>(text[i]) : 0);
}
void Append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

}  // namespace

TempWorkDir::TempWorkDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zemlo-driver-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer.
  path_ = mkdtemp(pattern.data());
  previous_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
}

TempWorkDir::~TempWorkDir() {
  // Leaves the folder before deleting it, so the process is not left in a removed working
  // directory.
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  // The error_code overload reports file system errors without throwing, which matters in a
  // destructor.
  std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  const std::filesystem::path p(path);
  // A bare name such as "bg.tga" has no parent path, so no folder is made for it.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Targa(int width, int height, uint32_t colour) {
  // Targa header of 18 bytes in all: no id field, no colour map, type 2 for uncompressed true
  // colour.
  Bytes b = {0, 0, 2, 0, 0, 0, 0, 0};
  Put16(b, 0);
  Put16(b, 0);
  Put16(b, static_cast<uint32_t>(width));
  Put16(b, static_cast<uint32_t>(height));
  b.push_back(24);
  b.push_back(0);
  b.reserve(b.size() + static_cast<size_t>(width) * height * 3);
  for (int i = 0; i < width * height; ++i) {
    // Targa stores blue, green, red, so 0x102030 becomes the bytes 30 20 10.
    b.push_back(static_cast<uint8_t>(colour));
    b.push_back(static_cast<uint8_t>(colour >> 8));
    b.push_back(static_cast<uint8_t>(colour >> 16));
  }
  return b;
}

Bytes Frame(int width, int height, int luma, int cr, int cb) {
  Bytes b;
  PutText(b, "Vorn YCrCb Format", 20);
  for (uint32_t v : {1u, 0u, uint32_t(width), uint32_t(height), 2u, 4u, 6u, 6u, 0u}) Put32(b, v);
  // Two luma nibbles share a byte: luma 3 gives 0x33, and a 96x72 frame takes 3456 bytes.
  b.insert(b.end(), static_cast<size_t>(width) * height / 2, static_cast<uint8_t>(luma * 0x11));
  // Cr and Cb form one 12-bit value per 2x2 block, and two equal values are packed into three
  // bytes. Cr 32 and Cb 32 give 0x820, stored as 82 08 20.
  const uint32_t value = static_cast<uint32_t>(cr) << 6 | static_cast<uint32_t>(cb);
  const int pairs = (width / 2) * (height / 2) / 2;
  for (int i = 0; i < pairs; ++i) {
    b.push_back(static_cast<uint8_t>(value >> 4));
    b.push_back(static_cast<uint8_t>((value & 0xF) << 4 | value >> 8));
    b.push_back(static_cast<uint8_t>(value));
  }
  return b;
}

Bytes Animation(int width, int height, const std::vector<Bytes>& frames) {
  Bytes b;
  PutText(b, "Vorn Anim-format", 20);
  for (uint32_t v : {1u, 1u, 0u, uint32_t(width), uint32_t(height), uint32_t(frames.size())}) Put32(b, v);
  for (const Bytes& f : frames) Append(b, f);
  return b;
}

Bytes Module() {
  constexpr int kSampleWords = 16;
  Bytes b;
  PutText(b, "driver test", 20);
  for (int s = 0; s < 31; ++s) {
    PutText(b, "", 22);
    const bool used = s == 0;
    // MOD lengths count 16-bit words, so 16 words are the 32 sample bytes appended at the end.
    PutBig16(b, used ? kSampleWords : 0);
    b.push_back(0);                // finetune
    b.push_back(used ? 64 : 0);    // volume
    PutBig16(b, 0);                // loop start
    PutBig16(b, used ? kSampleWords : 1);  // loop length: the whole sample
  }
  b.push_back(1);    // song length
  b.push_back(127);  // restart
  // The order table is all zeros, so the song plays pattern 0.
  b.insert(b.end(), 128, 0);
  PutText(b, "M.K.", 4);
  Bytes pattern(64 * 4 * 4, 0);
  pattern[0] = 0x01;  // sample 1, period 428
  pattern[1] = 0xAC;
  pattern[2] = 0x10;
  Append(b, pattern);
  // Samples are signed 8-bit: 16 bytes of +80, then 16 of -80, make one square wave.
  for (int i = 0; i < kSampleWords * 2; ++i) b.push_back(i < kSampleWords ? 0x50 : 0xB0);
  return b;
}

void WriteArchive(const std::string& path, const std::vector<std::pair<std::string, Bytes>>& entries) {
  Bytes b;
  PutText(b, "[KISTEL]", 8);
  Put32(b, 65536);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, static_cast<uint32_t>(entries.size()));
  b.insert(b.end(), 40, 0);
  for (const auto& [name, data] : entries) {
    // The record size counts itself: four 32-bit fields, 48 zero bytes, the name with its
    // terminator and the empty extra string's byte come to 66 plus name and data.
    Put32(b, static_cast<uint32_t>(66 + name.size() + data.size()));
    Put32(b, static_cast<uint32_t>(data.size()));
    Put32(b, static_cast<uint32_t>(data.size()));
    Put32(b, 2);  // raw
    b.insert(b.end(), 48, 0);
    PutText(b, name.c_str(), name.size() + 1);
    b.push_back(0);  // empty extra string
    Append(b, data);
  }
  WriteFile(path, b);
}

std::vector<std::pair<std::string, Bytes>> IntroMedia() {
  std::vector<std::pair<std::string, Bytes>> media;
  media.emplace_back("loading.tga", Targa(640, 480, kLoadingColour));
  media.emplace_back("trellum.mod", Module());
  for (int i = 0; i < 10; ++i) {
    char name[16];
    // Hexadecimal numbering turns the tenth animation into "a.anm".
    std::snprintf(name, sizeof name, "%x.anm", i + 1);
    media.emplace_back(name, Animation(96, 72, {Frame(96, 72, i + 3, 32, 32), Frame(96, 72, i + 3, 48, 16)}));
  }
  media.emplace_back("info.tga", Targa(600, 2800, kInfoColour));
  media.emplace_back("bg.tga", Targa(640, 480, kBackgroundColour));
  return media;
}

std::vector<std::string> DebugLines() {
  std::istringstream rows(TextScreenDump(DebugCells()));
  std::vector<std::string> lines;
  std::string row;
  std::getline(rows, row);  // the banner
  while (std::getline(rows, row)) lines.push_back(row);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}
