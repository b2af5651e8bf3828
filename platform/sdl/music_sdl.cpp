// music_sdl.cpp - the SDL2 audio device under the music session (audio_device.h):
// SDL's audio callback, the one activity outside the program's thread, asks the
// session for the songs' frames; the device lock keeps it out while the session
// changes what plays.
//
// Outputs: 2 ("Direct Sound") is SDL's default audio driver; 1 ("Windows
// Multimedia WaveOut") is ALSA where SDL has it, else the default. An
// SDL_AUDIODRIVER set by the user wins over both. Devices: 0 is the driver's
// default device, SDL's named playback devices follow.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "audio_device.h"
#include "music.h"

namespace {

const char* const kDefaultDevice = "Default device";
const char* const kWaveOutDriver = "alsa";

struct DeviceState {
  int audio_output = -1;  // the output SDL's audio subsystem runs for; -1: not running
  std::vector<std::string> names;
  SDL_AudioDeviceID id = 0;
  AudioCallback callback = nullptr;
};

DeviceState g_device;

bool HasDriver(const char* name) {
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    if (std::strcmp(SDL_GetAudioDriver(i), name) == 0) return true;
  }
  return false;
}

// The SDL audio driver an output asks for; null for SDL's own choice. The user's
// SDL_AUDIODRIVER wins over every output.
const char* DriverForOutput(int output) {
  const char* user_choice = std::getenv("SDL_AUDIODRIVER");
  if (user_choice && *user_choice) return nullptr;
  if (output == kSoundOutputWaveOut && HasDriver(kWaveOutDriver)) return kWaveOutDriver;
  return nullptr;
}

// Starts SDL's audio subsystem on the driver of the output and lists its devices.
// True when audio is available.
bool StartAudio(int output) {
  if (g_device.audio_output == output) return true;
  if (g_device.audio_output >= 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_device.audio_output = -1;
  g_device.names.assign(1, kDefaultDevice);
  const char* driver = DriverForOutput(output);
  if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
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

}  // namespace

bool AudioDeviceNames(int output, std::vector<std::string>* names) {
  if (!StartAudio(output)) return false;
  *names = g_device.names;
  return true;
}

int32_t AudioDeviceOpen(int output, int device, int32_t rate, int frames, AudioCallback callback) {
  if (g_device.id || !StartAudio(output)) return 0;
  g_device.callback = callback;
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
  g_device.id = SDL_OpenAudioDevice(name, 0, &want, &have, 0);
  if (!g_device.id) return 0;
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
  if (g_device.audio_output >= 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_device.audio_output = -1;
}

void AudioDeviceTrace(const char*) {}
