// tiny_module.cpp - the demo's module, written by the module writer.
#include "tiny_module.h"

#include "mod_writer.h"

namespace {

constexpr int kWaveBytes = 32;  // one square-wave period, looped
constexpr int8_t kWaveLevel = 48;

}  // namespace

std::vector<uint8_t> MakeTinyModule() {
  Module m;
  m.title = "platform demo";
  ModSample& square = m.samples.emplace_back();
  for (int i = 0; i < kWaveBytes; ++i)
    square.data.push_back(i < kWaveBytes / 2 ? kWaveLevel : static_cast<int8_t>(-kWaveLevel));
  square.loop_length = kWaveBytes;

  static const int kArpeggio[] = {12, 16, 19, 24};  // C-2 E-2 G-2 C-3
  static const int kBass[] = {0, 0, 2, 4};          // C-1 C-1 D-1 E-1
  ModPattern& p = m.patterns.emplace_back();
  for (int row = 0; row < kModRows; ++row) {
    if (row % 2 == 0) p.rows[row][0] = {1, NotePeriod(kArpeggio[(row / 2) % 4]), 0, 0};
    if (row % 16 == 0) p.rows[row][1] = {1, NotePeriod(kBass[(row / 16) % 4]), 0, 0};
  }
  m.order = {0};
  return EncodeMod(m);
}
