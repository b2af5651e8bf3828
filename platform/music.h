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
/// @file
/// Module music: the sound output and device, and songs played from memory (the FSOUND_ and FMUSIC_
/// calls).
#pragma once

#include <cstdint>

/// A loaded song, owned by the music session until FMUSIC_FreeSong or FSOUND_Close.
struct FMUSIC_MODULE;

namespace zemlo99 {

// Output types, as the configuration dialog passes them.
/// Output "No sound": all calls succeed, nothing is heard, one device "No sound".
inline constexpr int kSoundOutputNone = 0;
/// Output "Windows Multimedia WaveOut": winmm on Windows, ALSA elsewhere.
inline constexpr int kSoundOutputWaveOut = 1;
/// Output "Direct Sound": directsound on Windows, the system's default audio elsewhere.
inline constexpr int kSoundOutputDirectSound = 2;

}  // namespace zemlo99

// Mixer choices 0..3 ("Autodetect", "Standard Blend Mode Mixer",
// "Pentium Optimized MMX Mixer", "PPro/P2 Optimized MMX Mixer") select the
// player's interpolation, the same on every backend (module_song.cpp).

/// The number of devices of the chosen output, listed afresh (a device may come
/// or go); at least one, the system's default first.
int FSOUND_GetNumDrivers();
/// The name of device index of the chosen output, listed afresh; null outside the
/// list. The text is the session's, valid until the next listing call.
const char* FSOUND_GetDriverName(int index);
/// Chooses the output (kSoundOutput*; any other value is Direct Sound). False
/// after FSOUND_Init, which it must come before.
bool FSOUND_SetOutput(int output);
/// Chooses device index of the output (0, the default, unless set). False after
/// FSOUND_Init or for an index outside the list.
bool FSOUND_SetDriver(int index);
/// Chooses the mixer 0..3, which selects the player's interpolation, for every
/// song now and later. Always true.
bool FSOUND_SetMixer(int mixer);
/// Opens the chosen device at mixing_rate Hz and starts the session;
/// max_channels is accepted and unused. False when the session already runs,
/// the rate is not positive or no device could be opened at it.
bool FSOUND_Init(int mixing_rate, int max_channels);
/// Sets how far ahead the sound is mixed (400 ms unless set; the device buffer
/// holds a quarter of it); while open the device is reopened with the new
/// buffer. False for a time that is not positive, or when the device does not
/// reopen (it plays on with the buffer that worked).
bool FSOUND_SetMixAhead(int milliseconds);
/// Stops the sound, closes the device and frees every song; their handles are
/// invalid from then on. Harmless when the session is not running.
void FSOUND_Close();

/// Loads a module (any format the player library understands) from the length
/// bytes at data: length is the buffer's, so the player never reads past it.
/// The bytes stay the caller's and must stay alive while the song exists. The
/// song is owned by the session (FMUSIC_FreeSong, FSOUND_Close) and starts
/// stopped. Null when the data is not a module the player accepts.
FMUSIC_MODULE* FMUSIC_LoadSongMemory(const void* data, int32_t length);
/// Sets the song's volume, 0..256; 128 is a comfortable level. False for a
/// handle that is not a loaded song.
bool FMUSIC_SetMasterVolume(FMUSIC_MODULE* song, int volume);
/// Plays the song, looping, in the background (the audio device's callback)
/// once the session runs. False for a handle that is not a loaded song.
bool FMUSIC_PlaySong(FMUSIC_MODULE* song);
/// Stops every song where it is; they stay loaded. Always true.
bool FMUSIC_StopAllSongs();
/// Stops and frees the song; once it returns the audio callback no longer sees
/// it. False for a handle that is not a loaded song.
bool FMUSIC_FreeSong(FMUSIC_MODULE* song);
