// music_session.cpp - the music calls of music.h, written once for every backend: the
// output and device choice, the song table, the master volume, play, stop and free,
// and when each call is allowed. Sound leaves through the backend's device
// (backend/audio_device.h), whose callback renders the songs with ModuleSong. Every
// change to the song table or a playing song's settings holds the device lock, so
// stopping and freeing are safe against a callback on another thread.
//
// The rules: output and device are chosen before FSOUND_Init only; 0 ("No sound")
// opens nothing, lists one device "No sound", and every call succeeds silently; any
// other output than "No sound" and "Windows Multimedia WaveOut" is "Direct Sound".
// The device list always has the default first. Mix-ahead: the device buffer holds a
// quarter of the mix-ahead time (a power of two between 256 and 4096 frames), so
// 400 ms at 44100 Hz gives 4096 frames; a change while open reopens the device, and
// a failed reopen keeps the buffer that worked. FSOUND_Close frees every song.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "audio_device.h"
#include "module_song.h"
#include "music.h"

using namespace zemlo99;

struct FMUSIC_MODULE {
  std::unique_ptr<ModuleSong> song;
};

namespace {

const char* const kNoSoundDevice = "No sound";
constexpr int kDefaultMixAheadMs = 400;
constexpr int kMinBufferFrames = 256;
constexpr int kMaxBufferFrames = 4096;

struct Session {
  int output = kSoundOutputDirectSound;
  std::vector<std::string> devices;  // as last listed
  int device = 0;
  int mixer = 0;
  int mix_ahead_ms = kDefaultMixAheadMs;
  bool initialised = false;
  bool open = false;  // the device is open
  int32_t rate = 0;   // what the songs are rendered at
  std::vector<std::unique_ptr<FMUSIC_MODULE>> songs;
  std::vector<ModuleSong*> mixing;  // what the callback plays; changed under the lock
};

Session g_session;
MusicTraceHook g_trace = nullptr;  // outside the session: a reset keeps it

class DeviceLock {
 public:
  DeviceLock() { AudioDeviceLock(); }
  ~DeviceLock() { AudioDeviceUnlock(); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;
};

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
void Trace(const char* format, ...) {
  if (!g_trace) return;
  char line[128];
  std::va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  g_trace(line);
}

const char* SongName(const FMUSIC_MODULE* song) { return song ? "song" : "null"; }

// The devices of the chosen output, listed again each time: a device may come or go.
const std::vector<std::string>& Devices() {
  Session& s = g_session;
  s.devices.clear();
  if (s.output == kSoundOutputNone) {
    s.devices.assign(1, kNoSoundDevice);
  } else if (!AudioDeviceNames(s.output, &s.devices)) {
    s.devices.assign(1, kDefaultAudioDevice);
  }
  return s.devices;
}

void Callback(int16_t* out, size_t frames) {
  MixSongs(g_session.mixing, out, frames, g_session.rate);
}

int BufferFrames(int32_t rate, int mix_ahead_ms) {
  const long quarter = static_cast<long>(rate) * std::max(mix_ahead_ms, 0) / 1000 / 4;
  int frames = kMinBufferFrames;
  while (frames * 2 <= quarter && frames < kMaxBufferFrames) frames *= 2;
  return frames;
}

bool OpenDevice(int32_t rate, int mix_ahead_ms) {
  Session& s = g_session;
  const int32_t got =
      AudioDeviceOpen(s.output, s.device, rate, BufferFrames(rate, mix_ahead_ms), Callback);
  s.open = got > 0;
  if (s.open) s.rate = got;
  return s.open;
}

void CloseDevice() {
  AudioDeviceClose();  // waits for the callback to finish
  g_session.open = false;
}

// What the callback plays: every song loaded. The caller holds the device lock.
void RebuildMixing(const DeviceLock&) {
  g_session.mixing.clear();
  for (auto& s : g_session.songs) g_session.mixing.push_back(s->song.get());
}

FMUSIC_MODULE* Find(const FMUSIC_MODULE* song) {
  for (auto& s : g_session.songs) {
    if (s.get() == song) return s.get();
  }
  return nullptr;
}

}  // namespace

namespace zemlo99 {

bool MusicSessionRunning() { return g_session.initialised; }
int32_t MusicSessionRate() { return g_session.rate; }

void SetMusicTraceHook(MusicTraceHook hook) { g_trace = hook; }

void MusicSessionReset() {
  CloseDevice();
  g_session = Session{};
}

}  // namespace zemlo99

int FSOUND_GetNumDrivers() {
  Trace("FSOUND_GetNumDrivers()");
  return static_cast<int>(Devices().size());
}

const char* FSOUND_GetDriverName(int index) {
  Trace("FSOUND_GetDriverName(%d)", index);
  const std::vector<std::string>& devices = Devices();
  if (index < 0 || index >= static_cast<int>(devices.size())) return nullptr;
  return devices[static_cast<size_t>(index)].c_str();
}

bool FSOUND_SetOutput(int output) {
  Trace("FSOUND_SetOutput(%d)", output);
  if (g_session.initialised) return false;  // only before FSOUND_Init
  g_session.output = (output == kSoundOutputNone || output == kSoundOutputWaveOut)
                         ? output
                         : kSoundOutputDirectSound;
  return true;
}

bool FSOUND_SetDriver(int index) {
  Trace("FSOUND_SetDriver(%d)", index);
  if (g_session.initialised || index < 0 || index >= static_cast<int>(Devices().size()))
    return false;
  g_session.device = index;
  return true;
}

bool FSOUND_SetMixer(int mixer) {
  Trace("FSOUND_SetMixer(%d)", mixer);
  DeviceLock lock;
  g_session.mixer = mixer;
  for (auto& s : g_session.songs) s->song->SetMixer(mixer);
  return true;
}

bool FSOUND_Init(int mixing_rate, int max_channels) {
  Trace("FSOUND_Init(%d, %d)", mixing_rate, max_channels);
  Session& s = g_session;
  if (s.initialised || mixing_rate <= 0) return false;
  s.rate = mixing_rate;
  if (s.output != kSoundOutputNone && !OpenDevice(mixing_rate, s.mix_ahead_ms)) {
    CloseDevice();
    return false;
  }
  s.initialised = true;
  return true;
}

bool FSOUND_SetMixAhead(int milliseconds) {
  Trace("FSOUND_SetMixAhead(%d)", milliseconds);
  Session& s = g_session;
  if (milliseconds <= 0) return false;
  if (milliseconds == s.mix_ahead_ms) return true;
  if (!s.open) {
    s.mix_ahead_ms = milliseconds;  // takes effect when the device opens
    return true;
  }
  // Reopen with the new buffer size; the songs carry on where they were.
  CloseDevice();
  const int previous = s.mix_ahead_ms;
  s.mix_ahead_ms = milliseconds;
  if (OpenDevice(s.rate, milliseconds)) return true;
  s.mix_ahead_ms = previous;  // keep playing with the buffer that worked
  OpenDevice(s.rate, previous);
  return false;
}

void FSOUND_Close() {
  Trace("FSOUND_Close()");
  CloseDevice();
  g_session.mixing.clear();
  g_session.songs.clear();  // every song ends with the sound system
  g_session.initialised = false;
}

FMUSIC_MODULE* FMUSIC_LoadSongMemory(const void* data, int32_t length) {
  Trace("FMUSIC_LoadSongMemory(data, %d)", static_cast<int>(length));
  auto song = ModuleSong::Load(data, length);
  if (!song) return nullptr;
  song->SetMixer(g_session.mixer);
  g_session.songs.push_back(std::make_unique<FMUSIC_MODULE>(FMUSIC_MODULE{std::move(song)}));
  FMUSIC_MODULE* handle = g_session.songs.back().get();
  DeviceLock lock;
  RebuildMixing(lock);
  return handle;
}

bool FMUSIC_SetMasterVolume(FMUSIC_MODULE* song, int volume) {
  Trace("FMUSIC_SetMasterVolume(%s, %d)", SongName(song), volume);
  DeviceLock lock;
  FMUSIC_MODULE* s = Find(song);
  if (s) s->song->SetVolume(volume);
  return s != nullptr;
}

bool FMUSIC_PlaySong(FMUSIC_MODULE* song) {
  Trace("FMUSIC_PlaySong(%s)", SongName(song));
  DeviceLock lock;
  FMUSIC_MODULE* s = Find(song);
  if (s) s->song->playing = true;
  return s != nullptr;
}

bool FMUSIC_StopAllSongs() {
  Trace("FMUSIC_StopAllSongs()");
  DeviceLock lock;
  for (auto& s : g_session.songs) s->song->playing = false;
  return true;
}

bool FMUSIC_FreeSong(FMUSIC_MODULE* song) {
  Trace("FMUSIC_FreeSong(%s)", SongName(song));
  std::unique_ptr<FMUSIC_MODULE> freed;
  {
    DeviceLock lock;
    auto it = std::find_if(g_session.songs.begin(), g_session.songs.end(),
                           [&](const auto& s) { return s.get() == song; });
    if (it == g_session.songs.end()) return false;
    freed = std::move(*it);
    g_session.songs.erase(it);
    RebuildMixing(lock);
  }
  return true;  // `freed` goes after the lock is released: the callback no longer sees it
}
