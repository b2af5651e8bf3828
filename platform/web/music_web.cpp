// music_web.cpp - the music calls on the page's Web Audio: libopenmpt (module_song.h) renders
// into a buffer that the page's audio callback asks for, on the page's one thread, so no lock
// is needed. Outputs 1 and 2 both mean "sound on", 0 "sound off"; there is one device, the
// browser's. The rate is asked of the browser; when it gives another one the songs are
// rendered at the rate it gave, and the log says so.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "log.h"
#include "module_song.h"
#include "music.h"
#include "web_internal.h"

struct FMUSIC_MODULE {
  std::unique_ptr<ModuleSong> song;
};

namespace {

const char* const kDefaultDevice = "Default device";
const char* const kNoSoundDevice = "No sound";

struct AudioState {
  int output = kSoundOutputDirectSound;
  int mixer = 0;
  bool initialised = false;
  int32_t rate = 0;  // what the browser plays at; 0 without sound
  std::vector<std::unique_ptr<FMUSIC_MODULE>> songs;
  std::vector<ModuleSong*> mixing;
  std::vector<int16_t> buffer;
};

AudioState g_audio;

void RebuildMixing() {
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

// The page's audio callback: `frames` interleaved 16-bit stereo frames of every playing song.
extern "C" EMSCRIPTEN_KEEPALIVE int16_t* zemlo99_web_mix(int frames) {
  if (frames <= 0 || frames > (1 << 16)) return nullptr;
  g_audio.buffer.resize(static_cast<size_t>(frames) * 2);
  MixSongs(g_audio.mixing, g_audio.buffer.data(), static_cast<size_t>(frames),
           g_audio.rate > 0 ? g_audio.rate : 44100);
  return g_audio.buffer.data();
}

int FSOUND_GetNumDrivers() { return 1; }

const char* FSOUND_GetDriverName(int index) {
  if (index != 0) return nullptr;
  return g_audio.output == kSoundOutputNone ? kNoSoundDevice : kDefaultDevice;
}

bool FSOUND_SetOutput(int output) {
  if (g_audio.initialised) return false;  // only before FSOUND_Init
  g_audio.output = (output == kSoundOutputNone || output == kSoundOutputWaveOut)
                       ? output
                       : kSoundOutputDirectSound;
  return true;
}

bool FSOUND_SetDriver(int index) { return !g_audio.initialised && index == 0; }

bool FSOUND_SetMixer(int mixer) {
  g_audio.mixer = mixer;
  for (auto& s : g_audio.songs) s->song->SetMixer(mixer);
  return true;
}

bool FSOUND_Init(int mixing_rate, int) {
  if (g_audio.initialised || mixing_rate <= 0) return false;
  g_audio.rate = 0;
  if (g_audio.output != kSoundOutputNone) {
    const int rate = zw_audio_open(mixing_rate);
    if (rate <= 0) return false;
    if (rate != mixing_rate) {
      LogFormat(LogLevel::Trace, "Asked the browser for %d Hz, it plays at %d Hz\n", mixing_rate,
                rate);
    }
    g_audio.rate = rate;
  }
  g_audio.initialised = true;
  return true;
}

// The browser chooses its own buffering; the mix-ahead time is accepted and kept to itself.
bool FSOUND_SetMixAhead(int milliseconds) { return milliseconds > 0; }

void FSOUND_Close() {
  if (g_audio.rate > 0) zw_audio_close();
  g_audio.rate = 0;
  g_audio.mixing.clear();
  g_audio.songs.clear();  // every song ends with the sound system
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
  FMUSIC_MODULE* s = Find(song);
  if (s) s->song->SetVolume(volume);
  return s != nullptr;
}

bool FMUSIC_PlaySong(FMUSIC_MODULE* song) {
  FMUSIC_MODULE* s = Find(song);
  if (s) s->song->playing = true;
  return s != nullptr;
}

bool FMUSIC_StopAllSongs() {
  for (auto& s : g_audio.songs) s->song->playing = false;
  return true;
}

bool FMUSIC_FreeSong(FMUSIC_MODULE* song) {
  auto it = std::find_if(g_audio.songs.begin(), g_audio.songs.end(),
                         [&](const auto& s) { return s.get() == song; });
  if (it == g_audio.songs.end()) return false;
  g_audio.songs.erase(it);
  RebuildMixing();
  return true;
}
