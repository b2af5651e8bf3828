// synth.cpp - instrument synthesis.
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "prng.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kPeak = 118.0;  // headroom below 127 for the 8-bit samples
constexpr double kC2Hz = 65.406, kC3Hz = 130.813, kC4Hz = 261.626;

double Semitones(double hz, int n) { return hz * std::pow(2.0, n / 12.0); }

// Scales to the 8-bit peak and rounds; the length is made even as the format wants.
std::vector<int8_t> Quantise(const std::vector<double>& signal) {
  double peak = 1e-9;
  for (double v : signal) peak = std::max(peak, std::fabs(v));
  std::vector<int8_t> out(signal.size() + signal.size() % 2, 0);
  for (size_t i = 0; i < signal.size(); ++i)
    out[i] = static_cast<int8_t>(std::lround(signal[i] / peak * kPeak));
  return out;
}

ModSample OneShot(const char* name, const std::vector<double>& signal, uint8_t volume) {
  return {name, Quantise(signal), volume, 0, 0};
}

// ---- drums ---------------------------------------------------------------

std::vector<double> Noise(size_t n, uint32_t seed) {
  Prng rng(seed);
  std::vector<double> out(n);
  for (double& v : out) v = rng.Signed();
  return out;
}

// A first-difference high pass, for the hiss of cymbals.
std::vector<double> Brighten(std::vector<double> x) {
  for (size_t i = x.size() - 1; i > 0; --i) x[i] -= x[i - 1];
  x[0] = 0;
  return x;
}

std::vector<double> Cymbal(double seconds, double decay, uint32_t seed) {
  const double rate = 2.0 * kC2Rate;
  std::vector<double> x = Brighten(Noise(static_cast<size_t>(seconds * rate), seed));
  for (size_t i = 0; i < x.size(); ++i) x[i] *= std::exp(-static_cast<double>(i) / rate * decay);
  return x;
}

// ---- looped tones ----------------------------------------------------------

// One voice of a tone: a band-limited wave of the given pitch. Harmonic h has the
// level level / h^rolloff (odd harmonics only for a hollow, square-like wave);
// brightness lifts the upper harmonics during the attack, fading to none at the loop.
struct Voice {
  double hz;
  double level;
  double rolloff;
  bool odd_only;
};

struct ToneShape {
  size_t attack;      // samples before the loop
  double fade_in;     // 0 … 1: share of the attack spent fading in from silence
  double brightness;  // extra level of the upper harmonics at the very start
  size_t min_loop, max_loop;
};

// The even loop length in [min, max] that puts every voice closest to its pitch.
size_t BestLoop(const std::vector<Voice>& voices, size_t min_loop, size_t max_loop) {
  size_t best = min_loop;
  double best_error = 1e9;
  for (size_t n = min_loop; n <= max_loop; n += 2) {
    double worst = 0;
    for (const Voice& v : voices) {
      const double cycles = std::max(1.0, std::round(v.hz * static_cast<double>(n) / kC2Rate));
      worst = std::max(
          worst, std::fabs(1200.0 * std::log2(cycles * kC2Rate / static_cast<double>(n) / v.hz)));
    }
    if (worst < best_error) best_error = worst, best = n;
  }
  return best;
}

ModSample LoopedTone(const char* name, const std::vector<Voice>& voices, const ToneShape& shape,
                     uint8_t volume, uint32_t phase_seed) {
  const size_t loop = BestLoop(voices, shape.min_loop, shape.max_loop);
  std::vector<double> x(shape.attack + loop, 0.0);
  Prng phases(phase_seed);
  const double nyquist_cycles = static_cast<double>(loop) / 2.0 * 0.9;
  for (const Voice& v : voices) {
    const double cycles = std::max(1.0, std::round(v.hz * static_cast<double>(loop) / kC2Rate));
    for (int h = 1; cycles * h < nyquist_cycles; h += v.odd_only ? 2 : 1) {
      const double level = v.level / std::pow(static_cast<double>(h), v.rolloff);
      if (level < 1e-4) break;  // inaudible in 8 bits
      const double phase = phases.Unit() * 2.0 * kPi;
      const double step = 2.0 * kPi * cycles * h / static_cast<double>(loop);
      const double lift = shape.brightness * std::min(1.0, (h - 1) / 4.0);
      for (size_t i = 0; i < x.size(); ++i) {
        const double left = i < shape.attack
                                ? 1.0 - static_cast<double>(i) / static_cast<double>(shape.attack)
                                : 0.0;
        x[i] +=
            level * (1.0 + lift * left * left) * std::sin(step * static_cast<double>(i) + phase);
      }
    }
  }
  const size_t fade = static_cast<size_t>(shape.fade_in * static_cast<double>(shape.attack));
  for (size_t i = 0; i < fade; ++i) x[i] *= static_cast<double>(i) / static_cast<double>(fade);
  return {name, Quantise(x), volume, static_cast<uint32_t>(shape.attack),
          static_cast<uint32_t>(loop)};
}

}  // namespace

ModSample KickDrum() {
  const double rate = kC2Rate;
  std::vector<double> x(static_cast<size_t>(0.34 * rate));
  double phase = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    phase += 2.0 * kPi * (46.0 + 130.0 * std::exp(-t * 30.0)) / rate;
    x[i] = std::tanh(2.6 * std::sin(phase) * std::exp(-t * 6.0));
  }
  return OneShot("kick", x, 64);
}

ModSample SnareDrum() {
  const double rate = 2.0 * kC2Rate;
  std::vector<double> noise = Brighten(Noise(static_cast<size_t>(0.24 * rate), 0x5A4E));
  std::vector<double> x(noise.size());
  for (size_t i = 0; i < x.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double body = std::sin(2.0 * kPi * 185.0 * t) * std::exp(-t * 30.0);
    x[i] = std::tanh(2.0 * (0.7 * body + 0.55 * noise[i] * std::exp(-t * 14.0)));
  }
  return OneShot("snare", x, 56);
}

ModSample HiHat() { return OneShot("closed hat", Cymbal(0.06, 60.0, 0x4A7), 52); }
ModSample OpenHiHat() { return OneShot("open hat", Cymbal(0.4, 8.0, 0x4A8), 48); }

// A plucked saw with a sub sine: bright at the attack, round in the loop.
ModSample BassTone() {
  std::vector<Voice> voices = {{kC2Hz, 1.0, 1.3, false}, {kC2Hz, 0.6, 40.0, false}};
  return LoopedTone("bass", voices, {1600, 0.01, 2.5, 1500, 4000}, 64, 0xBA55);
}

// A pulse-like lead: odd harmonics with a little of the even ones for bite.
ModSample LeadTone() {
  std::vector<Voice> voices = {{kC4Hz, 1.0, 1.0, true}, {Semitones(kC4Hz, 12), 0.25, 1.2, false}};
  return LoopedTone("lead", voices, {400, 0.1, 1.0, 1500, 6000}, 64, 0x1EAD);
}

ModSample ChordPad(std::initializer_list<int> intervals, const char* name) {
  std::vector<Voice> voices;
  for (int semis : intervals) {
    const double hz = Semitones(kC3Hz, semis);
    voices.push_back({hz * 0.9965, 0.5, 1.6, false});  // two saws a little apart: a slow chorus
    voices.push_back({hz * 1.0035, 0.5, 1.6, false});
  }
  return LoopedTone(name, voices, {2400, 0.9, 0.0, 12000, 20000}, 56, 0xFAD);
}
