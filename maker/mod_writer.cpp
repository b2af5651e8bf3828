// mod_writer.cpp - the module writer.
#include "mod_writer.h"

#include <algorithm>

namespace {

constexpr size_t kTitleSize = 20;
constexpr size_t kSampleNameSize = 22;
// The header holds the length as a 16-bit count of two-byte words, hence 131070 bytes at most.
constexpr size_t kMaxSampleBytes = 0xFFFF * 2;
constexpr int kMaxPatterns = 64;
constexpr size_t kOrderSize = 128;
constexpr uint8_t kRestartByte = 127;
constexpr uint8_t kMaxVolume = 64;

// Amiga periods of three octaves at finetune 0: every tracker of the format plays these in tune.
constexpr uint16_t kPeriods[kModNotes] = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,  // C-1 … B-1
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,  // C-2 … B-2
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,  // C-3 … B-3
};

// Writes exactly size bytes, whatever the text's length, because every later field sits at a fixed
// offset. A text that fills the field has no zero after it.
void PutText(std::vector<uint8_t>& out, const std::string& text, size_t size) {
  for (size_t i = 0; i < size; ++i)
    out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

void PutBe16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value >> 8 & 0xFF));
  out.push_back(static_cast<uint8_t>(value & 0xFF));
}

bool SampleFits(const ModSample& s) {
  const size_t n = s.data.size();
  // Lengths and loop points are stored halved, so an odd value would lose a byte; the loop must
  // also end within the data.
  return s.name.size() <= kSampleNameSize && n % 2 == 0 && n <= kMaxSampleBytes &&
         s.volume <= kMaxVolume && s.loop_start % 2 == 0 && s.loop_length % 2 == 0 &&
         s.loop_start + s.loop_length <= n;
}

bool ModuleFits(const Module& m) {
  if (m.title.size() > kTitleSize || m.samples.size() > kModMaxSamples) return false;
  if (m.patterns.empty() || m.patterns.size() > kMaxPatterns) return false;
  // The empty case must be refused before max_element below is dereferenced.
  if (m.order.empty() || m.order.size() > kOrderSize) return false;
  if (!std::all_of(m.samples.begin(), m.samples.end(), SampleFits)) return false;
  // Readers count the patterns as the highest number in the order list plus one, so
  // every pattern stored must be reachable or the sample data would be read from the wrong place.
  if (*std::max_element(m.order.begin(), m.order.end()) + 1u != m.patterns.size()) return false;
  // Sample numbers count from 1, so with 3 samples 0 (none) to 3 pass. The period and effect
  // limits are the 12 and 4 bits PutCell has for them; larger values would be cut silently.
  for (const ModPattern& p : m.patterns)
    for (const auto& row : p.rows)
      for (const ModCell& c : row)
        if (c.sample > m.samples.size() || c.period > 0xFFF || c.effect > 0xF) return false;
  return true;
}

// A null sample fills an unused slot, since the format has all 31 headers whether used or not.
void PutSampleHeader(std::vector<uint8_t>& out, const ModSample* s) {
  if (!s) {
    PutText(out, "", kSampleNameSize);
    out.insert(out.end(), {0, 0, 0, 0, 0, 0, 0, 1});  // length 0, no loop
    return;
  }
  PutText(out, s->name, kSampleNameSize);
  PutBe16(out, static_cast<uint32_t>(s->data.size() / 2));
  out.push_back(0);  // finetune
  out.push_back(s->volume);
  // Without a loop the start is written as 0 and the length as one word, whatever loop_start says.
  // A loop of 64 bytes from byte 32 is written as 16 and 32.
  PutBe16(out, s->loop_length ? s->loop_start / 2 : 0);
  PutBe16(out, s->loop_length ? s->loop_length / 2 : 1);
}

void PutCell(std::vector<uint8_t>& out, const ModCell& c) {
  // For example sample 0x12, period 428 (0x1AC), effect 0xC and parameter 0x20 become 11 AC 2C 20
  // in hex.
  out.push_back(static_cast<uint8_t>((c.sample & 0xF0) | (c.period >> 8 & 0x0F)));
  out.push_back(static_cast<uint8_t>(c.period & 0xFF));
  out.push_back(static_cast<uint8_t>((c.sample & 0x0F) << 4 | (c.effect & 0x0F)));
  out.push_back(c.param);
}

}  // namespace

// The 0 for a note out of range is also what a cell holds for no note, so such a note is silently
// left out.
uint16_t NotePeriod(int note) { return note >= 0 && note < kModNotes ? kPeriods[note] : 0; }

std::vector<uint8_t> EncodeMod(const Module& m) {
  // All limits are checked before the first byte is written, as the Put functions narrow values
  // without checking.
  if (!ModuleFits(m)) return {};
  std::vector<uint8_t> out;
  PutText(out, m.title, kTitleSize);
  for (int i = 0; i < kModMaxSamples; ++i)
    PutSampleHeader(out, i < static_cast<int>(m.samples.size()) ? &m.samples[i] : nullptr);
  out.push_back(static_cast<uint8_t>(m.order.size()));
  out.push_back(kRestartByte);
  for (size_t i = 0; i < kOrderSize; ++i) out.push_back(i < m.order.size() ? m.order[i] : 0);
  PutText(out, "M.K.", 4);
  for (const ModPattern& p : m.patterns)
    for (const auto& row : p.rows)
      for (const ModCell& c : row) PutCell(out, c);
  // Nothing marks where a sample begins: a reader adds up the header lengths, so the data must
  // follow in header order without gaps.
  for (const ModSample& s : m.samples)
    for (int8_t v : s.data) out.push_back(static_cast<uint8_t>(v));
  return out;
}
