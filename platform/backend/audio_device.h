// audio_device.h - what a sound backend supplies to the music session: one playback
// device of interleaved 16-bit stereo frames that a callback fills. The session
// (music_session.cpp, in the core) implements the music calls of music.h once, on
// top of it, for every backend.
//
//   // platform/mybackend/music_mine.cpp
//   bool AudioDeviceNames(int output, std::vector<std::string>* names) { ... }
//   int32_t AudioDeviceOpen(int output, int device, int32_t rate, int frames,
//                           AudioCallback callback) { ... return rate; }
//
// The session never asks the device for "No sound" (kSoundOutputNone): it lists
// its own "No sound" device then and opens nothing. Error style: results as values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zemlo99 {

// Fills `frames` stereo frames at `out`; called from wherever the device plays.
using AudioCallback = void (*)(int16_t* out, size_t frames);

// The name of the system's default device, for a backend that cannot name its devices.
inline constexpr const char* kDefaultAudioDevice = "Default device";

// The devices of the output, the system's default first. False when the output
// has no audio at all (the session then names one kDefaultAudioDevice).
bool AudioDeviceNames(int output, std::vector<std::string>* names);
// Opens device `device` (an index into the names) of the output for `rate` Hz and
// about `frames` frames a callback, and starts it. The rate it plays at (the session
// renders at it), 0 when it cannot be opened.
int32_t AudioDeviceOpen(int output, int device, int32_t rate, int frames, AudioCallback callback);
// Keeps the callback out while the session changes what it plays (a backend whose
// callback runs on the program's own thread does nothing).
void AudioDeviceLock();
void AudioDeviceUnlock();
// Closes the device, once a running callback has returned, and ends what listing
// the names started.
void AudioDeviceClose();

// The session's side, for backends: whether it runs (between FSOUND_Init and
// FSOUND_Close), the rate it renders at (0 before the first FSOUND_Init; after
// FSOUND_Close the last one), and a fresh start for tests (songs freed, device closed).
bool MusicSessionRunning();
int32_t MusicSessionRate();
void MusicSessionReset();
// A backend that records the music calls (headless) hears each as the program made it,
// "FSOUND_Init(44100, 32)"; without a hook (the default) nothing is formatted.
using MusicTraceHook = void (*)(const char* call);
void SetMusicTraceHook(MusicTraceHook hook);

}  // namespace zemlo99
