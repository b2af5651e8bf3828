// module_song.h - one tracker module song rendered through libopenmpt; the
// music backends' shared player.
//
//   auto song = ModuleSong::Load(bytes, length);      // null: not a module
//   song->SetVolume(128);  song->SetMixer(0);
//   song->playing = true;
//   MixSongs(songs, out, frames, 44100);              // 16-bit stereo, songs summed
//
// The song loops until stopped. libopenmpt copies the bytes it needs, so the
// caller's buffer is not read after Load.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

struct openmpt_module;

namespace zemlo99 {

class ModuleSong {
 public:
  static std::unique_ptr<ModuleSong> Load(const void* data, int32_t length);
  ~ModuleSong();
  ModuleSong(const ModuleSong&) = delete;
  ModuleSong& operator=(const ModuleSong&) = delete;

  // 0..256 (clamped); 128 is a comfortable level that leaves headroom.
  void SetVolume(int volume);
  // Mixer choice 0..3 to interpolation; see module_song.cpp.
  void SetMixer(int mixer);
  // Adds the song's next `frames` stereo frames at `rate` into `mix`
  // (interleaved, 32-bit so that several songs sum without clipping early).
  void RenderAdd(int32_t* mix, size_t frames, int32_t rate);

  bool playing = false;

 private:
  explicit ModuleSong(openmpt_module* module) : module_(module) {}
  openmpt_module* module_;
  int volume_ = 128;
};

// Mixes every playing song into `out` (interleaved 16-bit stereo), silence
// when none plays. Songs are summed and saturated.
void MixSongs(std::span<ModuleSong* const> songs, int16_t* out, size_t frames, int32_t rate);

}  // namespace zemlo99
