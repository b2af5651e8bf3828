// mod_writer.h - writes a 4-channel module in the classic 31-sample "M.K." format.
//
//   Module m;
//   m.title = "trellum";
//   m.samples.push_back({"kick", kick_bytes, 64, 0, 0});       // no loop: loop_length 0
//   ModPattern& p = m.patterns.emplace_back();
//   p.rows[0][0] = {1, NotePeriod(12), 0, 0};                  // sample 1 at C-2
//   m.order = {0};
//   std::vector<uint8_t> file = EncodeMod(m);                   // empty if m breaks a limit
//
// File layout (all words big-endian, as the format has always been):
//   0     20 bytes   song title, zero padded
//   20    31 x 30    sample headers: name (22 bytes), length in words (2), finetune
//                    (low nibble, signed), volume 0 … 64, loop start in words (2),
//                    loop length in words (2; 1 means no loop)
//   950   1          number of positions in the order list (1 … 128)
//   951   1          127, the customary restart byte (looping is done with pattern jumps)
//   952   128        order list: pattern numbers
//   1080  4          "M.K."
//   1084  1024 each  patterns: 64 rows x 4 channels x 4 bytes; a cell packs the sample
//                    number (high nibble in byte 0, low nibble in byte 2), the 12-bit
//                    period (byte 0 low nibble, byte 1) and the effect and its parameter
//                    (byte 2 low nibble, byte 3)
//   then           the sample data, signed 8-bit, in sample order
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kModChannels = 4;
constexpr int kModRows = 64;
constexpr int kModMaxSamples = 31;
constexpr int kModNotes = 36;  // C-1 … B-3

struct ModSample {
  std::string name;          // up to 22 characters
  std::vector<int8_t> data;  // even length, at most 131070 bytes
  uint8_t volume = 64;       // 0 … 64
  uint32_t loop_start = 0;   // bytes, even
  uint32_t loop_length = 0;  // bytes, even; 0 for a sample that plays once
};

struct ModCell {
  uint8_t sample = 0;   // 1 … 31, 0 for none
  uint16_t period = 0;  // 0 for no note
  uint8_t effect = 0;   // 0x0 … 0xF
  uint8_t param = 0;
};

struct ModPattern {
  std::array<std::array<ModCell, kModChannels>, kModRows> rows{};
};

struct Module {
  std::string title;  // up to 20 characters
  std::vector<ModSample> samples;
  std::vector<ModPattern> patterns;  // at most 64, each named in the order list
  std::vector<uint8_t> order;  // 1 … 128 pattern numbers; the highest is patterns.size() - 1
};

// The period of note 0 … 35 (C-1 … B-3) at finetune 0; 0 outside that range.
uint16_t NotePeriod(int note);
// The module file, or empty when a limit above is broken.
std::vector<uint8_t> EncodeMod(const Module& m);
