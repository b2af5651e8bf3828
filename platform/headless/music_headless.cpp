// music_headless.cpp - the music calls without a sound device: every call is
// recorded, and the playing songs are rendered in step with the virtual clock
// into one buffer (16-bit stereo at the mixing rate) that a caller can save.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "headless.h"
#include "headless_internal.h"
#include "module_song.h"
#include "music.h"

struct FMUSIC_MODULE {
  std::unique_ptr<ModuleSong> song;
};

namespace {

const char* const kDefaultDevice = "Default device";

struct MusicState {
  std::vector<std::string> calls;
  std::vector<std::string> devices{kDefaultDevice};
  bool fail_init = false;
  int output = kSoundOutputDirectSound;
  int mixer = 0;
  bool initialised = false;
  int32_t rate = 0;
  std::vector<std::unique_ptr<FMUSIC_MODULE>> songs;
  std::vector<int16_t> audio;
};

MusicState g_music;

template <typename... Args>
void Record(const char* format, Args... args) {
  char line[128];
  std::snprintf(line, sizeof line, format, args...);
  g_music.calls.emplace_back(line);
}

const char* SongName(const FMUSIC_MODULE* song) { return song ? "song" : "null"; }

// The handle if it is one of ours, else null.
FMUSIC_MODULE* Find(const FMUSIC_MODULE* song) {
  for (auto& s : g_music.songs) {
    if (s.get() == song) return s.get();
  }
  return nullptr;
}

// Stereo frames that belong to console update n: the frames up to update n+1
// minus those up to update n, so that any number of updates adds up exactly.
size_t FramesForUpdate(uint64_t n, double fps, int32_t rate) {
  const auto upto = [&](uint64_t k) {
    return static_cast<uint64_t>(std::floor(static_cast<double>(k) * rate / fps));
  };
  return static_cast<size_t>(upto(n + 1) - upto(n));
}

}  // namespace

void HeadlessMusicReset() { g_music = MusicState{}; }

void HeadlessMusicAdvance(uint64_t update, double fps) {
  if (!g_music.initialised || g_music.rate <= 0) return;
  const size_t frames = FramesForUpdate(update, fps, g_music.rate);
  const size_t start = g_music.audio.size();
  g_music.audio.resize(start + frames * 2, 0);
  if (g_music.output == kSoundOutputNone) return;  // "plays" silently
  std::vector<ModuleSong*> songs;
  for (auto& s : g_music.songs) songs.push_back(s->song.get());
  MixSongs(songs, g_music.audio.data() + start, frames, g_music.rate);
}

const std::vector<std::string>& HeadlessMusicCalls() { return g_music.calls; }
void HeadlessSetMusicDevices(std::vector<std::string> names) { g_music.devices = std::move(names); }
void HeadlessFailSoundInit(bool fail) { g_music.fail_init = fail; }
const std::vector<int16_t>& HeadlessAudio() { return g_music.audio; }
int32_t HeadlessAudioRate() { return g_music.rate; }

int FSOUND_GetNumDrivers() {
  Record("FSOUND_GetNumDrivers()");
  return static_cast<int>(g_music.devices.size());
}

const char* FSOUND_GetDriverName(int index) {
  Record("FSOUND_GetDriverName(%d)", index);
  if (index < 0 || index >= static_cast<int>(g_music.devices.size())) return nullptr;
  return g_music.devices[static_cast<size_t>(index)].c_str();
}

bool FSOUND_SetOutput(int output) {
  Record("FSOUND_SetOutput(%d)", output);
  g_music.output = output;
  return true;
}

bool FSOUND_SetDriver(int index) {
  Record("FSOUND_SetDriver(%d)", index);
  return index >= 0 && index < static_cast<int>(g_music.devices.size());
}

bool FSOUND_SetMixer(int mixer) {
  Record("FSOUND_SetMixer(%d)", mixer);
  g_music.mixer = mixer;
  for (auto& s : g_music.songs) s->song->SetMixer(mixer);
  return true;
}

bool FSOUND_Init(int mixing_rate, int max_channels) {
  Record("FSOUND_Init(%d, %d)", mixing_rate, max_channels);
  if (g_music.fail_init || mixing_rate <= 0) return false;
  g_music.initialised = true;
  g_music.rate = mixing_rate;
  return true;
}

bool FSOUND_SetMixAhead(int milliseconds) {
  Record("FSOUND_SetMixAhead(%d)", milliseconds);
  return true;
}

void FSOUND_Close() {
  Record("FSOUND_Close()");
  g_music.initialised = false;
  g_music.songs.clear();  // like the real backend: every song ends with the sound system
}

FMUSIC_MODULE* FMUSIC_LoadSongMemory(const void* data, int32_t length) {
  Record("FMUSIC_LoadSongMemory(data, %d)", static_cast<int>(length));
  auto song = ModuleSong::Load(data, length);
  if (!song) return nullptr;
  song->SetMixer(g_music.mixer);
  g_music.songs.push_back(std::make_unique<FMUSIC_MODULE>(FMUSIC_MODULE{std::move(song)}));
  return g_music.songs.back().get();
}

bool FMUSIC_SetMasterVolume(FMUSIC_MODULE* song, int volume) {
  Record("FMUSIC_SetMasterVolume(%s, %d)", SongName(song), volume);
  FMUSIC_MODULE* s = Find(song);
  if (!s) return false;
  s->song->SetVolume(volume);
  return true;
}

bool FMUSIC_PlaySong(FMUSIC_MODULE* song) {
  Record("FMUSIC_PlaySong(%s)", SongName(song));
  FMUSIC_MODULE* s = Find(song);
  if (!s) return false;
  s->song->playing = true;
  return true;
}

bool FMUSIC_StopAllSongs() {
  Record("FMUSIC_StopAllSongs()");
  for (auto& s : g_music.songs) s->song->playing = false;
  return true;
}

bool FMUSIC_FreeSong(FMUSIC_MODULE* song) {
  Record("FMUSIC_FreeSong(%s)", SongName(song));
  for (auto it = g_music.songs.begin(); it != g_music.songs.end(); ++it) {
    if (it->get() == song) {
      g_music.songs.erase(it);
      return true;
    }
  }
  return false;
}
