// music_sdl.cpp - the music calls on SDL2 audio: songs are rendered by
// libopenmpt (module_song.h) in SDL's audio callback, the one activity outside
// the program's thread. Every change to the song list or a playing song's
// settings takes the device lock, so stopping and freeing are safe against it.
//
// Outputs and SDL's audio drivers (OutputDriver): on Windows 2 ("Direct
// Sound") is `directsound` and 1 ("Windows Multimedia WaveOut") `winmm`;
// elsewhere 2 is SDL's default driver and 1 `alsa`. 0 opens nothing and every
// call succeeds silently. When the output's driver is missing or cannot open
// the device, SDL's default driver takes over, and a line says so through the
// log hook; FSOUND_Init logs the driver that plays too (the intro shows both
// on the debug screen). An SDL_AUDIODRIVER set by the user wins over all.
//
// Devices: 0 is the driver's default device, SDL's named playback devices
// follow. Mix-ahead: the device buffer holds a quarter of the mix-ahead time
// (a power of two between 256 and 4096 frames), so 400 ms at 44100 Hz gives
// 4096 frames, about 93 ms per callback.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "log.h"
#include "module_song.h"
#include "music.h"

struct FMUSIC_MODULE {
  std::unique_ptr<ModuleSong> song;
};

namespace {

const char* const kDefaultDevice = "Default device";
const char* const kNoSoundDevice = "No sound";
constexpr int kDefaultMixAheadMs = 400;
constexpr int kMinBufferFrames = 256;
constexpr int kMaxBufferFrames = 4096;

struct AudioState {
  int output = kSoundOutputDirectSound;
  int audio_output = -1;  // the output SDL's audio subsystem is running for; -1: not running
  // The output's own driver failed: SDL's default driver from then on, and the line that says so.
  bool driver_failed = false;
  std::string fallback;
  std::vector<std::string> devices;
  int device = 0;
  int mixer = 0;
  int mix_ahead_ms = kDefaultMixAheadMs;
  bool initialised = false;
  int32_t rate = 0;
  SDL_AudioDeviceID id = 0;
  std::vector<std::unique_ptr<FMUSIC_MODULE>> songs;
  std::vector<ModuleSong*> mixing;  // what the callback plays; changed under the lock
};

AudioState g_audio;

// Locks the device for the life of the guard, when one is open.
class AudioLock {
 public:
  AudioLock() {
    if (g_audio.id) SDL_LockAudioDevice(g_audio.id);
  }
  ~AudioLock() {
    if (g_audio.id) SDL_UnlockAudioDevice(g_audio.id);
  }
};

// The SDL audio driver an output asks for; null: SDL's default. A table of
// its own, so that it moves with the music session wherever that goes.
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
const char* WantedDriver() {
  const char* user_choice = std::getenv("SDL_AUDIODRIVER");
  if (user_choice && *user_choice) return nullptr;
  return g_audio.driver_failed ? nullptr : OutputDriver(g_audio.output);
}

// Notes that the output's driver failed; FSOUND_Init reports it.
void FallBack(const char* driver, const char* why) {
  g_audio.driver_failed = true;
  g_audio.fallback = std::string(OutputName(g_audio.output)) + ": " + driver + " " + why +
                     ", default driver instead";
}

// Starts SDL's audio subsystem on the driver of the chosen output and lists
// its devices. True when audio is available.
bool StartAudio() {
  if (g_audio.audio_output == g_audio.output) return true;
  if (g_audio.audio_output >= 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_audio.audio_output = -1;
  g_audio.devices.assign(1, kDefaultDevice);
  const char* driver = WantedDriver();
  if (!g_audio.driver_failed) g_audio.fallback.clear();
  bool started = false;
  if (driver && !HasDriver(driver)) {
    FallBack(driver, "is not built in");
    driver = nullptr;
  }
  if (driver) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
    if (!started) FallBack(driver, "did not start");
  }
  if (!started) started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!started) return false;
  g_audio.audio_output = g_audio.output;
  const int named = SDL_GetNumAudioDevices(0);  // -1: SDL cannot tell, the default alone
  for (int i = 0; i < named; ++i) {
    const char* name = SDL_GetAudioDeviceName(i, 0);
    g_audio.devices.emplace_back(name ? name : "");
  }
  return true;
}

void StopAudio() {
  if (g_audio.audio_output >= 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_audio.audio_output = -1;
}

void Callback(void*, Uint8* stream, int bytes) {
  const size_t frames = static_cast<size_t>(bytes) / (2 * sizeof(int16_t));
  MixSongs(g_audio.mixing, reinterpret_cast<int16_t*>(stream), frames, g_audio.rate);
}

Uint16 BufferFrames(int rate, int mix_ahead_ms) {
  const long quarter = static_cast<long>(rate) * std::max(mix_ahead_ms, 0) / 1000 / 4;
  int frames = kMinBufferFrames;
  while (frames * 2 <= quarter && frames < kMaxBufferFrames) frames *= 2;
  return static_cast<Uint16>(frames);
}

SDL_AudioDeviceID OpenDevice(int rate, int mix_ahead_ms) {
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = BufferFrames(rate, mix_ahead_ms);
  want.callback = Callback;
  const char* name = nullptr;  // device 0: the driver's default
  if (g_audio.device > 0 && g_audio.device < static_cast<int>(g_audio.devices.size())) {
    name = g_audio.devices[static_cast<size_t>(g_audio.device)].c_str();
  }
  SDL_AudioSpec have;
  // No changes allowed: SDL converts to whatever the device really runs at.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(name, 0, &want, &have, 0);
  if (id) SDL_PauseAudioDevice(id, 0);
  return id;
}

void RebuildMixing() {
  AudioLock lock;
  g_audio.mixing.clear();
  for (auto& s : g_audio.songs) g_audio.mixing.push_back(s->song.get());
}

FMUSIC_MODULE* Find(const FMUSIC_MODULE* song) {
  for (auto& s : g_audio.songs) {
    if (s.get() == song) return s.get();
  }
  return nullptr;
}

}  // namespace

int FSOUND_GetNumDrivers() {
  if (g_audio.output == kSoundOutputNone) return 1;
  if (!StartAudio()) return 1;
  return static_cast<int>(g_audio.devices.size());
}

const char* FSOUND_GetDriverName(int index) {
  if (g_audio.output == kSoundOutputNone) return index == 0 ? kNoSoundDevice : nullptr;
  if (!StartAudio()) return index == 0 ? kDefaultDevice : nullptr;
  if (index < 0 || index >= static_cast<int>(g_audio.devices.size())) return nullptr;
  return g_audio.devices[static_cast<size_t>(index)].c_str();
}

bool FSOUND_SetOutput(int output) {
  if (g_audio.initialised) return false;  // only before FSOUND_Init
  const int chosen = (output == kSoundOutputNone || output == kSoundOutputWaveOut)
                         ? output
                         : kSoundOutputDirectSound;
  if (chosen != g_audio.output) g_audio.driver_failed = false;  // the new output's driver may work
  g_audio.output = chosen;
  return true;
}

bool FSOUND_SetDriver(int index) {
  if (g_audio.initialised || index < 0 || index >= FSOUND_GetNumDrivers()) return false;
  g_audio.device = index;
  return true;
}

bool FSOUND_SetMixer(int mixer) {
  AudioLock lock;
  g_audio.mixer = mixer;
  for (auto& s : g_audio.songs) s->song->SetMixer(mixer);
  return true;
}

bool FSOUND_Init(int mixing_rate, int) {
  if (g_audio.initialised || mixing_rate <= 0) return false;
  g_audio.rate = mixing_rate;
  if (g_audio.output != kSoundOutputNone) {
    if (!StartAudio()) return false;
    g_audio.id = OpenDevice(mixing_rate, g_audio.mix_ahead_ms);
    const char* driver = WantedDriver();
    if (!g_audio.id && driver && SDL_GetCurrentAudioDriver() &&
        std::strcmp(SDL_GetCurrentAudioDriver(), driver) == 0) {
      // The output's driver runs but opens no device: the default driver's
      // default device instead.
      FallBack(driver, "opened no device");
      StopAudio();
      g_audio.device = 0;
      if (StartAudio()) g_audio.id = OpenDevice(mixing_rate, g_audio.mix_ahead_ms);
    }
    if (g_audio.driver_failed) LogFormat(LogLevel::Trace, "%s\n", g_audio.fallback.c_str());
    if (!g_audio.id) {
      StopAudio();
      return false;
    }
    const char* running = SDL_GetCurrentAudioDriver();
    LogFormat(LogLevel::Trace, "%s: %s\n", OutputName(g_audio.output), running ? running : "?");
  }
  g_audio.initialised = true;
  return true;
}

bool FSOUND_SetMixAhead(int milliseconds) {
  if (milliseconds <= 0) return false;
  if (milliseconds == g_audio.mix_ahead_ms) return true;
  if (!g_audio.id) {
    g_audio.mix_ahead_ms = milliseconds;  // takes effect when the device opens
    return true;
  }
  // Reopen with the new buffer size; the songs carry on where they were.
  SDL_CloseAudioDevice(g_audio.id);
  const int previous = g_audio.mix_ahead_ms;
  g_audio.mix_ahead_ms = milliseconds;
  g_audio.id = OpenDevice(g_audio.rate, milliseconds);
  if (g_audio.id) return true;
  g_audio.mix_ahead_ms = previous;  // keep playing with the buffer that worked
  g_audio.id = OpenDevice(g_audio.rate, previous);
  return false;
}

void FSOUND_Close() {
  if (g_audio.id) SDL_CloseAudioDevice(g_audio.id);  // waits for the callback to finish
  g_audio.id = 0;
  g_audio.mixing.clear();
  g_audio.songs.clear();  // every song ends with the sound system
  StopAudio();
  g_audio.initialised = false;
}

FMUSIC_MODULE* FMUSIC_LoadSongMemory(const void* data, int32_t length) {
  auto song = ModuleSong::Load(data, length);
  if (!song) return nullptr;
  song->SetMixer(g_audio.mixer);
  g_audio.songs.push_back(std::make_unique<FMUSIC_MODULE>(FMUSIC_MODULE{std::move(song)}));
  FMUSIC_MODULE* handle = g_audio.songs.back().get();
  RebuildMixing();
  return handle;
}

bool FMUSIC_SetMasterVolume(FMUSIC_MODULE* song, int volume) {
  AudioLock lock;
  FMUSIC_MODULE* s = Find(song);
  if (s) s->song->SetVolume(volume);
  return s != nullptr;
}

bool FMUSIC_PlaySong(FMUSIC_MODULE* song) {
  AudioLock lock;
  FMUSIC_MODULE* s = Find(song);
  if (s) s->song->playing = true;
  return s != nullptr;
}

bool FMUSIC_StopAllSongs() {
  AudioLock lock;
  for (auto& s : g_audio.songs) s->song->playing = false;
  return true;
}

bool FMUSIC_FreeSong(FMUSIC_MODULE* song) {
  std::unique_ptr<FMUSIC_MODULE> freed;
  {
    AudioLock lock;
    auto it = std::find_if(g_audio.songs.begin(), g_audio.songs.end(),
                           [&](const auto& s) { return s.get() == song; });
    if (it == g_audio.songs.end()) return false;
    freed = std::move(*it);
    g_audio.songs.erase(it);
    g_audio.mixing.clear();
    for (auto& s : g_audio.songs) g_audio.mixing.push_back(s->song.get());
  }
  return true;  // `freed` goes after the lock is released: the callback no longer sees it
}
