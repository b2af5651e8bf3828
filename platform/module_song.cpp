// module_song.cpp - libopenmpt behind the music calls.
//
// Mixer choices map to libopenmpt's interpolation filter length:
//   0 "Autodetect"                   -> 0, libopenmpt's own recommended filter
//   1 "Standard Blend Mode Mixer"    -> 2, linear interpolation
//   2 "Pentium Optimized MMX Mixer"  -> 4, cubic spline
//   3 "PPro/P2 Optimized MMX Mixer"  -> 8, windowed sinc (best quality)
// anything else counts as 0.
//
// Volume: 128 is -3 dB under libopenmpt's full level, which keeps loud
// four-channel modules clear of clipping; each doubling adds 6 dB, 0 mutes.
#include "module_song.h"

#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <cmath>

namespace zemlo99 {

namespace {

constexpr int kMaxVolume = 256;
constexpr int kComfortableVolume = 128;
constexpr double kComfortableGainMillibel = -300.0;
constexpr int32_t kLoopForever = -1;
constexpr int kInterpolation[] = {0, 2, 4, 8};

}  // namespace

std::unique_ptr<ModuleSong> ModuleSong::Load(const void* data, int32_t length) {
  if (!data || length <= 0) return nullptr;
  openmpt_module* module = openmpt_module_create_from_memory2(
      data, static_cast<size_t>(length), openmpt_log_func_silent, nullptr,
      openmpt_error_func_ignore, nullptr, nullptr, nullptr, nullptr);
  if (!module) return nullptr;
  openmpt_module_set_repeat_count(module, kLoopForever);
  std::unique_ptr<ModuleSong> song(new ModuleSong(module));
  song->SetVolume(kComfortableVolume);
  return song;
}

ModuleSong::~ModuleSong() { openmpt_module_destroy(module_); }

void ModuleSong::SetVolume(int volume) {
  volume_ = std::clamp(volume, 0, kMaxVolume);
  if (volume_ == 0) return;  // muted in RenderAdd
  const double millibel = 2000.0 * std::log10(static_cast<double>(volume_) / kComfortableVolume) +
                          kComfortableGainMillibel;
  openmpt_module_set_render_param(module_, OPENMPT_MODULE_RENDER_MASTERGAIN_MILLIBEL,
                                  static_cast<int32_t>(std::lround(millibel)));
}

void ModuleSong::SetMixer(int mixer) {
  const int length = (mixer >= 0 && mixer < 4) ? kInterpolation[mixer] : kInterpolation[0];
  openmpt_module_set_render_param(module_, OPENMPT_MODULE_RENDER_INTERPOLATIONFILTER_LENGTH,
                                  length);
}

void ModuleSong::RenderAdd(int32_t* mix, size_t frames, int32_t rate) {
  constexpr size_t kChunk = 1024;
  int16_t chunk[kChunk * 2];
  size_t done = 0;
  while (done < frames) {
    const size_t want = std::min(kChunk, frames - done);
    const size_t got = openmpt_module_read_interleaved_stereo(module_, rate, want, chunk);
    if (got == 0) break;  // the song cannot go on: the rest stays silent
    if (volume_ > 0) {
      for (size_t i = 0; i < got * 2; ++i) mix[done * 2 + i] += chunk[i];
    }
    done += got;
  }
}

void MixSongs(std::span<ModuleSong* const> songs, int16_t* out, size_t frames, int32_t rate) {
  constexpr size_t kChunk = 1024;  // on the stack: no allocation on the audio thread
  int32_t mix[kChunk * 2];
  for (size_t done = 0; done < frames;) {
    const size_t n = std::min(kChunk, frames - done);
    std::fill(mix, mix + n * 2, 0);
    if (rate > 0) {
      for (ModuleSong* song : songs) {
        if (song && song->playing) song->RenderAdd(mix, n, rate);
      }
    }
    for (size_t i = 0; i < n * 2; ++i) {
      out[done * 2 + i] = static_cast<int16_t>(std::clamp<int32_t>(mix[i], INT16_MIN, INT16_MAX));
    }
    done += n;
  }
}

}  // namespace zemlo99
