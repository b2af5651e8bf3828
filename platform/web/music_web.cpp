// music_web.cpp - the page's Web Audio as the music session's device (audio_device.h):
// the page's audio callback asks for frames, which the session renders into a buffer
// here, on the page's one thread, so no lock is needed. There is one device, the
// browser's. The rate is asked of the browser; when it gives another one the songs
// are rendered at the rate it gave, and the log says so. The browser chooses its own
// buffering, so the frame count asked for is not used.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <vector>

#include "audio_device.h"
#include "log.h"
#include "web_internal.h"

namespace zemlo99 {

namespace {

struct DeviceState {
  bool open = false;
  AudioCallback callback = nullptr;
  std::vector<int16_t> buffer;
};

DeviceState g_device;

}  // namespace

// The page's audio callback: `frames` interleaved 16-bit stereo frames of every playing song.
extern "C" EMSCRIPTEN_KEEPALIVE int16_t* zemlo99_web_mix(int frames) {
  if (frames <= 0 || frames > (1 << 16)) return nullptr;
  g_device.buffer.assign(static_cast<size_t>(frames) * 2, 0);
  if (g_device.callback) g_device.callback(g_device.buffer.data(), static_cast<size_t>(frames));
  return g_device.buffer.data();
}

bool AudioDeviceNames(int, std::vector<std::string>* names) {
  names->assign(1, kDefaultAudioDevice);
  return true;
}

int32_t AudioDeviceOpen(int, int, int32_t rate, int, AudioCallback callback) {
  if (g_device.open) return 0;
  const int got = zw_audio_open(rate);
  if (got <= 0) return 0;
  if (got != rate)
    LogFormat(LogLevel::Trace, "Asked the browser for %d Hz, it plays at %d Hz\n", rate, got);
  g_device.open = true;
  g_device.callback = callback;
  return got;
}

void AudioDeviceLock() {}
void AudioDeviceUnlock() {}

void AudioDeviceClose() {
  if (g_device.open) zw_audio_close();
  g_device.open = false;
  g_device.callback = nullptr;
}

}  // namespace zemlo99
