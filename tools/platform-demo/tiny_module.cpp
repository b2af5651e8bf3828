// tiny_module.cpp - writes a minimal "M.K." module.
//
// Layout: title (20 bytes); 31 sample headers of 30 bytes (name 22, length in
// words 2, finetune 1, volume 1, loop start in words 2, loop length in words 2;
// big-endian words); song length 1; restart 1; order table 128; "M.K.";
// patterns of 64 rows x 4 channels x 4 bytes; then the sample data.
// A cell: sample high nibble | period high 4 bits, period low byte,
// sample low nibble << 4 | effect, effect parameter.
#include "tiny_module.h"

#include <cstring>

namespace {

constexpr int kTitleBytes = 20;
constexpr int kSampleHeaders = 31;
constexpr int kSampleHeaderBytes = 30;
constexpr int kOrderEntries = 128;
constexpr int kRows = 64;
constexpr int kChannels = 4;
constexpr int kWaveBytes = 32;  // one square-wave period, looped
constexpr uint8_t kFullVolume = 64;

void PutBigEndian16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v & 0xFF));
}

void PutCell(std::vector<uint8_t>& out, int sample, int period) {
  out.push_back(static_cast<uint8_t>((sample & 0xF0) | ((period >> 8) & 0x0F)));
  out.push_back(static_cast<uint8_t>(period & 0xFF));
  out.push_back(static_cast<uint8_t>((sample & 0x0F) << 4));
  out.push_back(0);
}

}  // namespace

std::vector<uint8_t> MakeTinyModule() {
  std::vector<uint8_t> out(kTitleBytes, 0);
  std::memcpy(out.data(), "platform demo", 13);

  for (int s = 0; s < kSampleHeaders; ++s) {
    out.insert(out.end(), 22, 0);  // name
    const bool used = s == 0;
    PutBigEndian16(out, used ? kWaveBytes / 2 : 0);  // length in words
    out.push_back(0);                                // finetune
    out.push_back(used ? kFullVolume : 0);
    PutBigEndian16(out, 0);                          // loop start
    PutBigEndian16(out, used ? kWaveBytes / 2 : 1);  // loop length (1: no loop)
  }
  out.push_back(1);    // song length: one order entry
  out.push_back(127);  // restart byte as trackers write it
  out.insert(out.end(), kOrderEntries, 0);
  out.insert(out.end(), {'M', '.', 'K', '.'});

  static const int kArpeggio[] = {428, 339, 285, 214};  // C-2 E-2 G-2 C-3
  static const int kBass[] = {856, 856, 762, 678};      // C-1 C-1 D-1 E-1
  for (int row = 0; row < kRows; ++row) {
    for (int ch = 0; ch < kChannels; ++ch) {
      int period = 0;
      if (ch == 0 && row % 2 == 0) period = kArpeggio[(row / 2) % 4];
      if (ch == 1 && row % 16 == 0) period = kBass[(row / 16) % 4];
      PutCell(out, period ? 1 : 0, period);
    }
  }

  for (int i = 0; i < kWaveBytes; ++i) {
    out.push_back(static_cast<uint8_t>(i < kWaveBytes / 2 ? 48 : -48));
  }
  return out;
}
