// music.h - module music: output and device choice, and one song from memory.
//
//   FSOUND_SetOutput(zemlo99::kSoundOutputDirectSound);
//   FSOUND_SetDriver(0);                 // 0 is the system default device
//   if (!FSOUND_Init(44100, 32)) ...     // false: no device could be opened
//   FSOUND_SetMixAhead(400);
//   FMUSIC_MODULE* song = FMUSIC_LoadSongMemory(bytes, length);   // null: refused
//   FMUSIC_SetMasterVolume(song, 128);
//   FMUSIC_PlaySong(song);               // plays and loops in the background
//   FMUSIC_StopAllSongs(); FMUSIC_FreeSong(song); FSOUND_Close();
//
// Results are values (bool, count, handle); nothing throws. Any module format
// the player library understands is accepted. The song's bytes must stay alive
// while the song exists. The real backend plays on the audio thread; the
// headless backend renders in step with the virtual clock (headless.h).
#pragma once

#include <cstdint>

struct FMUSIC_MODULE;

namespace zemlo99 {

// Output types, as the configuration dialog passes them.
inline constexpr int kSoundOutputNone = 0;  // "No sound": all calls succeed, nothing is heard
// "Windows Multimedia WaveOut": winmm on Windows, ALSA elsewhere
inline constexpr int kSoundOutputWaveOut = 1;
// "Direct Sound": directsound on Windows, the system's default audio elsewhere
inline constexpr int kSoundOutputDirectSound = 2;

}  // namespace zemlo99

// Mixer choices 0..3 ("Autodetect", "Standard Blend Mode Mixer",
// "Pentium Optimized MMX Mixer", "PPro/P2 Optimized MMX Mixer") select the
// player's interpolation, the same on every backend (module_song.cpp).

int FSOUND_GetNumDrivers();
const char* FSOUND_GetDriverName(int index);
bool FSOUND_SetOutput(int output);
bool FSOUND_SetDriver(int index);
bool FSOUND_SetMixer(int mixer);
bool FSOUND_Init(int mixing_rate, int max_channels);
bool FSOUND_SetMixAhead(int milliseconds);
void FSOUND_Close();

// The length is the buffer's: a player must not guess where a buffer ends.
FMUSIC_MODULE* FMUSIC_LoadSongMemory(const void* data, int32_t length);
bool FMUSIC_SetMasterVolume(FMUSIC_MODULE* song, int volume);  // 0..256; 128 is a comfortable level
bool FMUSIC_PlaySong(FMUSIC_MODULE* song);
bool FMUSIC_StopAllSongs();
bool FMUSIC_FreeSong(FMUSIC_MODULE* song);
