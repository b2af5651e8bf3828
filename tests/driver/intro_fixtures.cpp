// intro_fixtures.cpp - the media of a whole intro run, made in code.
#include "intro_fixtures.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "debug_screen.h"
#include "show_layout.h"
#include "text_screen.h"

using namespace zemlo99;

namespace {

// Builds the media of a complete intro run as byte vectors, taking names and sizes from the show
// layout and pictures and frames from the shared fixtures. The Put helpers append to a buffer, so
// their call order is the file layout. IntroMedia returns named buffers that a test can alter
// before WriteArchive packs them into one file, and DebugLines reads back what the run logged.
void Put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutBig16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v >> 8));
  b.push_back(static_cast<uint8_t>(v));
}
void PutText(Bytes& b, const char* text, size_t field) {
  const size_t n = std::strlen(text);
  for (size_t i = 0; i < field; ++i) b.push_back(i < n ? static_cast<uint8_t>(text[i]) : 0);
}
void Append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

}  // namespace

Bytes Module() {
  constexpr int kSampleWords = 16;
  Bytes b;
  PutText(b, "driver test", 20);
  for (int s = 0; s < 31; ++s) {
    PutText(b, "", 22);
    // Sample 1 alone has data; the other 30 headers have length 0 and still have to be present,
    // because the format places the song data after all 31.
    const bool used = s == 0;
    PutBig16(b, used ? kSampleWords : 0);
    b.push_back(0);                        // finetune
    b.push_back(used ? 64 : 0);            // volume
    PutBig16(b, 0);                        // loop start
    // A loop length of 1 word marks a sample without a loop in the MOD format.
    PutBig16(b, used ? kSampleWords : 1);  // loop length: the whole sample
  }
  b.push_back(1);    // song length
  b.push_back(127);  // restart
  b.insert(b.end(), 128, 0);
  PutText(b, "M.K.", 4);
  // 64 rows of 4 channels with 4 bytes per note.
  Bytes pattern(64 * 4 * 4, 0);
  // The low nibble of the first byte and the second byte form the period, 0x1AC = 428. The sample
  // number is split as well: its low nibble is the high half of the third byte.
  pattern[0] = 0x01;  // sample 1, period 428
  pattern[1] = 0xAC;
  pattern[2] = 0x10;
  Append(b, pattern);
  for (int i = 0; i < kSampleWords * 2; ++i) b.push_back(i < kSampleWords ? 0x50 : 0xB0);
  return b;
}

void WriteArchive(const std::string& path,
                  const std::vector<std::pair<std::string, Bytes>>& entries) {
  Bytes b;
  PutText(b, "[KISTEL]", 8);
  Put32(b, 65536);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, static_cast<uint32_t>(entries.size()));
  // Fills the header up to 64 bytes: 8 of text, 16 of numbers, 40 zeros.
  b.insert(b.end(), 40, 0);
  for (const auto& [name, data] : entries) {
    // 66 is the fixed part of a record: 16 bytes of numbers, 48 zeros, the name's terminator and
    // the empty extra string. A 7-letter name with 100 data bytes gives 173.
    Put32(b, static_cast<uint32_t>(66 + name.size() + data.size()));
    // The size is written twice with the same value, since raw data takes as much room stored as
    // unpacked.
    Put32(b, static_cast<uint32_t>(data.size()));
    Put32(b, static_cast<uint32_t>(data.size()));
    Put32(b, 2);  // raw
    b.insert(b.end(), 48, 0);
    PutText(b, name.c_str(), name.size() + 1);
    b.push_back(0);  // empty extra string
    Append(b, data);
  }
  WriteFileBytes(path, b);
}

std::vector<std::pair<std::string, Bytes>> IntroMedia() {
  std::vector<std::pair<std::string, Bytes>> media;
  constexpr int32_t w = kAnimationWidth, h = kAnimationHeight;
  media.emplace_back(kLoadingFile,
                     fixtures::SolidTarga(kScreenWidth, kScreenHeight, kLoadingColour));
  media.emplace_back(kModuleFile, Module());
  for (int i = 0; i < kAnimationCount; ++i) {
    // Luma runs from 3 to 12 and so fits a nibble, and it tells the animations apart; the chroma
    // tells the two frames apart.
    media.emplace_back(kAnimationFiles[i],
                       fixtures::AnimFile(w, h, 2,
                                          {fixtures::SolidFrame(w, h, i + 3, 32, 32),
                                           fixtures::SolidFrame(w, h, i + 3, 48, 16)}));
  }
  media.emplace_back(kInfoFile, fixtures::SolidTarga(kInfoWidth, kInfoPeriod, kInfoColour));
  media.emplace_back(kBackgroundFile,
                     fixtures::SolidTarga(kScreenWidth, kScreenHeight, kBackgroundColour));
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
