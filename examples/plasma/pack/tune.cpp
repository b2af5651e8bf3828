// tune.cpp - the module, byte by byte. The format's words are big-endian:
//   0     20 bytes   title               20   31 x 30  sample headers
//   950   1          song length         951  1        127
//   952   128        order list          1080 4        "M.K."
//   1084  1024       the pattern: 64 rows x 4 channels x 4 bytes
//   then             the sample data, signed 8-bit
#include "tune.h"

#include <cstring>

namespace {

constexpr int kRows = 64;
constexpr int kChannels = 4;
constexpr int kSamples = 31;
constexpr int kWaveBytes = 64;  // one period of the triangle, looped

// Amiga periods: A-1, C-2, D-2, E-2, G-2, A-2, C-3, E-3.
enum : uint16_t { A1 = 508, C2 = 428, D2 = 381, E2 = 339, G2 = 285, A2 = 254, C3 = 214, E3 = 170 };

void PutBe16(std::vector<uint8_t>& out, unsigned value) {
  out.push_back(uint8_t(value >> 8));
  out.push_back(uint8_t(value));
}

void PutText(std::vector<uint8_t>& out, const char* text, size_t size) {
  const size_t length = std::strlen(text);
  for (size_t i = 0; i < size; ++i) out.push_back(i < length ? uint8_t(text[i]) : 0);
}

// One cell: sample 1 at a period, with an effect (0xC sets the volume).
void PutCell(std::vector<uint8_t>& out, uint16_t period, uint8_t effect = 0, uint8_t param = 0) {
  const uint8_t sample = period ? 1 : 0;
  out.push_back(uint8_t((sample & 0xF0) | period >> 8));
  out.push_back(uint8_t(period));
  out.push_back(uint8_t((sample & 0x0F) << 4 | effect));
  out.push_back(param);
}

}  // namespace

std::vector<uint8_t> WriteTune() {
  std::vector<uint8_t> mod;
  PutText(mod, "plasma", 20);
  PutText(mod, "triangle", 22);
  PutBe16(mod, kWaveBytes / 2);  // length in words
  mod.push_back(0);              // finetune
  mod.push_back(64);             // volume
  PutBe16(mod, 0);               // loop start
  PutBe16(mod, kWaveBytes / 2);  // loop length: the whole wave
  for (int s = 1; s < kSamples; ++s) {
    PutText(mod, "", 22);
    mod.insert(mod.end(), {0, 0, 0, 0, 0, 0, 0, 1});  // empty, no loop
  }
  mod.push_back(1);    // one position
  mod.push_back(127);  // restart byte
  mod.push_back(0);    // pattern 0
  mod.resize(mod.size() + 127, 0);
  PutText(mod, "M.K.", 4);

  static const uint16_t kBass[] = {A1, A1, C2, D2};
  static const uint16_t kChord[][3] = {{A2, C3, E3}, {A2, C3, E3}, {G2, C3, E3}, {A2, D2, E3}};
  static const uint16_t kLead[] = {E3, C3, A2, C3, E3, E3, C3, G2};
  for (int row = 0; row < kRows; ++row) {
    const int bar = row / 16;
    PutCell(mod, row % 8 == 0 ? kBass[bar] : 0);
    PutCell(mod, row % 4 == 2 ? kChord[bar][(row / 4) % 3] : 0, 0xC, 24);
    PutCell(mod, row % 8 == 4 ? kLead[row / 8] : 0, 0xC, 40);
    PutCell(mod, row % 2 == 1 ? E2 : 0, 0xC, 8);
  }
  static_assert(kChannels == 4);
  for (int i = 0; i < kWaveBytes; ++i) {
    const int rise = i < kWaveBytes / 2 ? i : kWaveBytes - i;  // 0 .. 32 .. 0
    mod.push_back(uint8_t(int8_t(rise * 7 - 112)));
  }
  return mod;
}
