// music_sdl.cpp - the SDL2 audio device under the music session (audio_device.h):
// SDL's audio callback, the one activity outside the program's thread, asks the
// session for the songs' frames; the device lock keeps it out while the session
// changes what plays.
//
// Outputs and SDL's audio drivers (OutputDriver): on Windows 2 ("Direct
// Sound") is `directsound` and 1 ("Windows Multimedia WaveOut") `winmm`;
// elsewhere 2 is SDL's default driver and 1 `alsa`. When the output's driver
// is missing or cannot open the device, SDL's default driver takes over, and a
// line says so through the log hook; opening logs the driver that plays too
// (the intro shows both on the debug screen). An SDL_AUDIODRIVER set by the
// user wins over all. Devices: 0 is the driver's default device, SDL's named
// playback devices follow.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "audio_device.h"
#include "log.h"
#include "music.h"

namespace zemlo99 {

namespace {

struct DeviceState {
  int audio_output = -1;  // the output SDL's audio subsystem runs for; -1: not running
  // The output's own driver failed: SDL's default driver from then on, and the line that says so.
  int failed_output = -1;
  std::string fallback;
  std::vector<std::string> names;
  SDL_AudioDeviceID id = 0;
  AudioCallback callback = nullptr;
};

DeviceState g_device;

// The SDL audio driver an output asks for; null: SDL's default.
const char* OutputDriver(int output) {
#ifdef _WIN32
  if (output == kSoundOutputDirectSound) return "directsound";
  if (output == kSoundOutputWaveOut) return "winmm";
#else
  if (output == kSoundOutputWaveOut) return "alsa";
#endif
  return nullptr;
}

const char* OutputName(int output) {
  return output == kSoundOutputWaveOut ? "Windows Multimedia WaveOut" : "Direct Sound";
}

bool HasDriver(const char* name) {
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    if (std::strcmp(SDL_GetAudioDriver(i), name) == 0) return true;
  }
  return false;
}

// The driver StartAudio asks for: the output's, unless the user chose one or
// the output's has already failed.
const char* WantedDriver(int output) {
  const char* user_choice = std::getenv("SDL_AUDIODRIVER");
  if (user_choice && *user_choice) return nullptr;
  return g_device.failed_output == output ? nullptr : OutputDriver(output);
}

// Notes that the output's driver failed; opening the device reports it.
void FallBack(int output, const char* driver, const char* why) {
  g_device.failed_output = output;
  g_device.fallback =
      std::string(OutputName(output)) + ": " + driver + " " + why + ", default driver instead";
}

void StopAudio() {
  if (g_device.audio_output >= 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_device.audio_output = -1;
}

// Starts SDL's audio subsystem on the driver of the output and lists its devices.
// True when audio is available.
bool StartAudio(int output) {
  if (g_device.audio_output == output) return true;
  StopAudio();
  g_device.names.assign(1, kDefaultAudioDevice);
  if (g_device.failed_output != output) {
    g_device.failed_output = -1;  // another output's driver may work
    g_device.fallback.clear();
  }
  const char* driver = WantedDriver(output);
  bool started = false;
  if (driver && !HasDriver(driver)) {
    FallBack(output, driver, "is not built in");
    driver = nullptr;
  }
  if (driver) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
    if (!started) FallBack(output, driver, "did not start");
  }
  if (!started) started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!started) return false;
  g_device.audio_output = output;
  const int named = SDL_GetNumAudioDevices(0);  // -1: SDL cannot tell, the default alone
  for (int i = 0; i < named; ++i) {
    const char* name = SDL_GetAudioDeviceName(i, 0);
    g_device.names.emplace_back(name ? name : "");
  }
  return true;
}

void Callback(void*, Uint8* stream, int bytes) {
  g_device.callback(reinterpret_cast<int16_t*>(stream),
                    static_cast<size_t>(bytes) / (2 * sizeof(int16_t)));
}

SDL_AudioDeviceID OpenDevice(int device, int32_t rate, int frames) {
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(frames);
  want.callback = Callback;
  const char* name = nullptr;  // device 0: the driver's default
  if (device > 0 && device < static_cast<int>(g_device.names.size()))
    name = g_device.names[static_cast<size_t>(device)].c_str();
  SDL_AudioSpec have;
  // No changes allowed: SDL converts to whatever the device really runs at.
  return SDL_OpenAudioDevice(name, 0, &want, &have, 0);
}

}  // namespace

bool AudioDeviceNames(int output, std::vector<std::string>* names) {
  if (!StartAudio(output)) return false;
  *names = g_device.names;
  return true;
}

int32_t AudioDeviceOpen(int output, int device, int32_t rate, int frames, AudioCallback callback) {
  if (g_device.id || !StartAudio(output)) return 0;
  g_device.callback = callback;
  g_device.id = OpenDevice(device, rate, frames);
  const char* driver = WantedDriver(output);
  const char* current = SDL_GetCurrentAudioDriver();
  if (!g_device.id && driver && current && std::strcmp(current, driver) == 0) {
    // The output's driver runs but opens no device: the default driver's
    // default device instead.
    FallBack(output, driver, "opened no device");
    StopAudio();
    if (StartAudio(output)) g_device.id = OpenDevice(0, rate, frames);
  }
  if (g_device.failed_output == output)
    LogFormat(LogLevel::Trace, "%s\n", g_device.fallback.c_str());
  if (!g_device.id) {
    StopAudio();
    return 0;
  }
  const char* running = SDL_GetCurrentAudioDriver();
  LogFormat(LogLevel::Trace, "%s: %s\n", OutputName(output), running ? running : "?");
  SDL_PauseAudioDevice(g_device.id, 0);
  return rate;
}

void AudioDeviceLock() {
  if (g_device.id) SDL_LockAudioDevice(g_device.id);
}

void AudioDeviceUnlock() {
  if (g_device.id) SDL_UnlockAudioDevice(g_device.id);
}

void AudioDeviceClose() {
  if (g_device.id) SDL_CloseAudioDevice(g_device.id);  // waits for the callback to finish
  g_device.id = 0;
  StopAudio();
}

}  // namespace zemlo99
