// music_headless.cpp - the headless audio device under the music session
// (audio_device.h): every music call is recorded, and the device's callback is
// pulled in step with the virtual clock into one buffer (16-bit stereo at the
// session's rate) that a caller can save. With the session running and no device
// open ("No sound"), the buffer grows by silence.
#include <cmath>
#include <string>
#include <vector>

#include "audio_device.h"
#include "headless.h"
#include "headless_internal.h"
#include "music.h"

namespace zemlo99 {

namespace {

struct DeviceState {
  std::vector<std::string> calls;
  std::vector<std::string> devices{kDefaultAudioDevice};
  bool fail_open = false;
  AudioCallback callback = nullptr;  // set while the device is open
  std::vector<int16_t> audio;
};

DeviceState g_device;

// Stereo frames that belong to console update n: the frames up to update n+1
// minus those up to update n, so that any number of updates adds up exactly.
size_t FramesForUpdate(uint64_t n, double fps, int32_t rate) {
  const auto upto = [&](uint64_t k) {
    return static_cast<uint64_t>(std::floor(static_cast<double>(k) * rate / fps));
  };
  return static_cast<size_t>(upto(n + 1) - upto(n));
}

}  // namespace

bool AudioDeviceNames(int, std::vector<std::string>* names) {
  *names = g_device.devices;
  return true;
}

int32_t AudioDeviceOpen(int, int, int32_t rate, int, AudioCallback callback) {
  if (g_device.fail_open) return 0;
  g_device.callback = callback;
  return rate;
}

void AudioDeviceLock() {}
void AudioDeviceUnlock() {}
void AudioDeviceClose() { g_device.callback = nullptr; }

namespace {

void Record(const char* call) { g_device.calls.emplace_back(call); }

// Every music call is recorded from the program's start: the hook is a plain pointer,
// set before main, and the headless device is linked whenever the session is.
const bool g_recording = (SetMusicTraceHook(Record), true);

}  // namespace

void HeadlessMusicReset() {
  MusicSessionReset();
  g_device = DeviceState{};
}

void HeadlessMusicAdvance(uint64_t update, double fps) {
  const int32_t rate = MusicSessionRate();
  if (!MusicSessionRunning() || rate <= 0) return;
  const size_t frames = FramesForUpdate(update, fps, rate);
  const size_t start = g_device.audio.size();
  g_device.audio.resize(start + frames * 2, 0);
  if (g_device.callback) g_device.callback(g_device.audio.data() + start, frames);
}

const std::vector<std::string>& HeadlessMusicCalls() { return g_device.calls; }
void HeadlessSetMusicDevices(std::vector<std::string> names) {
  g_device.devices = std::move(names);
}
void HeadlessFailSoundInit(bool fail) { g_device.fail_open = fail; }
const std::vector<int16_t>& HeadlessAudio() { return g_device.audio; }
int32_t HeadlessAudioRate() { return MusicSessionRate(); }

}  // namespace zemlo99
