// trellum.mod: loads in libopenmpt without a word of complaint, plays over a minute
// before it repeats, makes sound throughout, and is in tune.
#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "media_test_util.h"
#include "synth.h"

using namespace zemlo99;

namespace {

const std::string kModule = std::string(MEDIA_DIR) + "/trellum.mod";
constexpr int kRate = 48000;

void Collect(const char* message, void* user) {
  static_cast<std::vector<std::string>*>(user)->push_back(message);
}

class OpenMpt {
 public:
  explicit OpenMpt(const std::vector<uint8_t>& data) {
    module_ = openmpt_module_create_from_memory2(data.data(), data.size(), Collect, &log_, nullptr,
                                                 nullptr, &error_, nullptr, nullptr);
  }
  ~OpenMpt() {
    if (module_) openmpt_module_destroy(module_);
  }
  openmpt_module* get() const { return module_; }
  const std::vector<std::string>& log() const { return log_; }

 private:
  std::vector<std::string> log_;
  int error_ = 0;
  openmpt_module* module_ = nullptr;
};

}  // namespace

TEST(Module, LoadsWithoutWarningsAndPlaysAMinuteBeforeItRepeats) {
  std::vector<uint8_t> data = ReadFileBytes(kModule);
  OpenMpt mpt(data);
  ASSERT_NE(mpt.get(), nullptr);
  for (const std::string& line : mpt.log()) ADD_FAILURE() << "libopenmpt said: " << line;
  const char* warnings = openmpt_module_get_metadata(mpt.get(), "warnings");
  EXPECT_STREQ(warnings, "");
  openmpt_free_string(warnings);
  const char* type = openmpt_module_get_metadata(mpt.get(), "type");
  EXPECT_STREQ(type, "mod");
  openmpt_free_string(type);
  EXPECT_EQ(openmpt_module_get_num_channels(mpt.get()), 4);
  EXPECT_GE(openmpt_module_get_duration_seconds(mpt.get()), 60.0);
}

TEST(Module, SoundsThroughoutTheSong) {
  std::vector<uint8_t> data = ReadFileBytes(kModule);
  OpenMpt mpt(data);
  ASSERT_NE(mpt.get(), nullptr);
  // every four seconds of the song carry sound, and nothing clips hard
  constexpr size_t kWindow = 4 * kRate;
  std::vector<float> buffer(2 * kWindow);
  const int windows = static_cast<int>(openmpt_module_get_duration_seconds(mpt.get()) / 4.0);
  for (int w = 0; w < windows; ++w) {
    size_t got = 0;
    while (got < kWindow) {
      size_t n = openmpt_module_read_interleaved_float_stereo(mpt.get(), kRate, kWindow - got,
                                                              &buffer[2 * got]);
      if (n == 0) break;
      got += n;
    }
    ASSERT_EQ(got, kWindow) << "window " << w;
    double energy = 0, peak = 0;
    for (float s : buffer)
      energy += s * s, peak = std::max(peak, static_cast<double>(std::fabs(s)));
    EXPECT_GT(std::sqrt(energy / static_cast<double>(buffer.size())), 0.01)
        << "silent around " << w * 4 << " s";
    EXPECT_LT(peak, 1.0) << "clipping around " << w * 4 << " s";
  }
}

TEST(Module, EveryNoteIsOnTheScale) {
  std::vector<uint8_t> f = ReadFileBytes(kModule);
  ASSERT_GT(f.size(), 1084u);
  const size_t orders = f[950];
  const int patterns = *std::max_element(&f[952], &f[952] + 128) + 1;
  ASSERT_GE(f.size(), 1084u + patterns * 1024u);
  int notes = 0;
  for (size_t at = 1084; at < 1084u + patterns * 1024u; at += 4) {
    const uint32_t period = (f[at] & 0x0F) << 8 | f[at + 1];
    const int sample = (f[at] & 0xF0) | f[at + 2] >> 4;
    if (period == 0) {
      ASSERT_EQ(sample, 0) << "an instrument without a note";
      continue;
    }
    ++notes;
    bool on_scale = false;
    for (int n = 0; n < kModNotes; ++n) on_scale |= NotePeriod(n) == period;
    ASSERT_TRUE(on_scale) << "period " << period;
    ASSERT_GE(sample, 1);
    ASSERT_GT(Be16(f, 20 + (sample - 1) * 30 + 22), 0u) << "note for an empty sample " << sample;
  }
  EXPECT_GT(notes, 500);
  EXPECT_GE(orders, 8u);
}

namespace {

// Magnitude of the loop's spectrum at bin k (k whole cycles in the loop).
double Bin(const std::vector<double>& loop, size_t k) {
  double re = 0, im = 0;
  const double step =
      2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(loop.size());
  for (size_t i = 0; i < loop.size(); ++i)
    re += loop[i] * std::cos(step * i), im += loop[i] * std::sin(step * i);
  return std::hypot(re, im);
}

double Cents(double hz, double reference) { return 1200.0 * std::log2(hz / reference); }

}  // namespace

// Played at C-2, each tone's loop must hold its pitches: the strongest partial at the
// named note and every strong partial on a note of the tone (or chord), within a few cents.
TEST(Module, LoopedTonesAreInTuneAndJoinWithoutAClick) {
  struct Case {
    const char* name;
    ModSample sample;
    double strongest_hz;
    std::vector<int> pitch_classes;  // semitones above C of the notes and strong harmonics
  };
  const Case cases[] = {
      {"bass", BassTone(), 65.406, {0}},
      {"lead", LeadTone(), 261.626, {0, 7}},  // a square-like wave: a strong third harmonic
      {"minor pad", ChordPad({0, 3, 7, 12}, "minor"), 0, {0, 3, 7}},
      {"major pad", ChordPad({0, 4, 7, 12}, "major"), 0, {0, 4, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ModSample& s = c.sample;
    ASSERT_GT(s.loop_length, 0u);
    ASSERT_LE(s.loop_start + s.loop_length, s.data.size());
    std::vector<double> loop(s.data.begin() + s.loop_start,
                             s.data.begin() + s.loop_start + s.loop_length);
    const double hz_per_bin = kC2Rate / static_cast<double>(loop.size());
    const size_t last_bin = static_cast<size_t>(1100.0 / hz_per_bin);
    std::vector<double> spectrum(last_bin + 1);
    for (size_t k = 1; k <= last_bin; ++k) spectrum[k] = Bin(loop, k);
    const size_t strongest = std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin();
    if (c.strongest_hz > 0) {
      EXPECT_LT(std::fabs(Cents(strongest * hz_per_bin, c.strongest_hz)), 8.0);
    }
    for (size_t k = 1; k + 1 <= last_bin; ++k) {
      if (spectrum[k] < 0.3 * spectrum[strongest] || spectrum[k] < spectrum[k - 1] ||
          spectrum[k] < spectrum[k + 1])
        continue;
      const double semis = Cents(k * hz_per_bin, 65.406) / 100.0;  // above C2
      const long nearest = std::lround(semis);
      EXPECT_LT(std::fabs(semis - nearest) * 100.0, 15.0) << k * hz_per_bin << " Hz";
      const int pitch_class = static_cast<int>(nearest % 12);
      const bool in_tone = std::find(c.pitch_classes.begin(), c.pitch_classes.end(), pitch_class) !=
                           c.pitch_classes.end();
      EXPECT_TRUE(in_tone) << k * hz_per_bin << " Hz is not a note of the tone";
    }
    // the jump from the loop's end back to its start is no bigger than any step inside it
    int largest_step = 0;
    for (size_t i = 1; i < loop.size(); ++i)
      largest_step = std::max(largest_step, static_cast<int>(std::fabs(loop[i] - loop[i - 1])));
    EXPECT_LE(std::fabs(loop.front() - loop.back()), largest_step);
  }
}

// As loud as real modules through the capture path (44100 Hz, 16-bit stereo, the
// default interpolation and the intro's master volume, 3 dB under full level): about
// -18 dBFS RMS over the whole song, and no sample pinned at the 16-bit limits.
TEST(Module, WholeSongIsAsLoudAsRealModulesWithoutClipping) {
  std::vector<uint8_t> data = ReadFileBytes(kModule);
  OpenMpt mpt(data);
  ASSERT_NE(mpt.get(), nullptr);
  openmpt_module_set_render_param(mpt.get(), OPENMPT_MODULE_RENDER_MASTERGAIN_MILLIBEL, -300);
  constexpr int kCaptureRate = 44100;
  std::vector<int16_t> chunk(2 * 4096);
  double energy = 0;
  size_t samples = 0, clipped = 0;
  while (size_t got =
             openmpt_module_read_interleaved_stereo(mpt.get(), kCaptureRate, 4096, chunk.data())) {
    for (size_t i = 0; i < 2 * got; ++i) {
      energy += static_cast<double>(chunk[i]) * chunk[i];
      clipped += chunk[i] == INT16_MAX || chunk[i] == INT16_MIN;
    }
    samples += 2 * got;
  }
  ASSERT_GT(samples, 2u * 60 * kCaptureRate) << "the whole song, not a part";
  const double dbfs = 20.0 * std::log10(std::sqrt(energy / static_cast<double>(samples)) / 32768.0);
  EXPECT_GE(dbfs, -20.0);
  EXPECT_LE(dbfs, -16.0);
  EXPECT_EQ(clipped, 0u);
}
