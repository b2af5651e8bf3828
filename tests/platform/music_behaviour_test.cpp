// The music calls' behaviour, the same on every audio device: built once with the
// headless device (platform_tests) and once with SDL's on its dummy driver
// (music_sdl_tests), as the session that implements them is the core's for both.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "music.h"
#include "tiny_module.h"

using namespace zemlo99;

namespace {

// Checks the rules of the music calls that hold whichever audio device is behind them. The sound
// system is shared by the whole process, so the fixture closes it on both sides of a test and then
// chooses an output and a device, which is possible only while it is closed. A usual run is init,
// load, play, stop, free and close. The checks rest on return values alone, not on the sound
// produced.
class MusicBehaviour : public ::testing::Test {
 protected:
  void SetUp() override {
    FSOUND_Close();
    ASSERT_TRUE(FSOUND_SetOutput(kSoundOutputDirectSound));
    ASSERT_TRUE(FSOUND_SetDriver(0));
    module = MakeTinyModule();
  }
  void TearDown() override { FSOUND_Close(); }
  FMUSIC_MODULE* Load() {
    return FMUSIC_LoadSongMemory(module.data(), static_cast<int32_t>(module.size()));
  }
  std::vector<uint8_t> module;
};

TEST_F(MusicBehaviour, InitOnceWithARateAndAgainAfterClose) {
  EXPECT_FALSE(FSOUND_Init(0, 32));
  EXPECT_FALSE(FSOUND_Init(-44100, 32));
  ASSERT_TRUE(FSOUND_Init(44100, 32));
  EXPECT_FALSE(FSOUND_Init(44100, 32)) << "a second init without a close";
  FSOUND_Close();
  // The new rate shows that closing clears the earlier init completely, not just for the same
  // settings.
  EXPECT_TRUE(FSOUND_Init(22050, 32));
}

TEST_F(MusicBehaviour, OutputAndDeviceAreChosenBeforeInitOnly) {
  ASSERT_TRUE(FSOUND_Init(44100, 32));
  EXPECT_FALSE(FSOUND_SetOutput(kSoundOutputNone));
  EXPECT_FALSE(FSOUND_SetDriver(0));
  EXPECT_TRUE(FSOUND_SetMixer(2)) << "the mixer may change while playing";
  FSOUND_Close();
  EXPECT_TRUE(FSOUND_SetOutput(kSoundOutputWaveOut));
  EXPECT_TRUE(FSOUND_SetDriver(0));
}

TEST_F(MusicBehaviour, DeviceListHasTheDefaultFirstAndEndsCleanly) {
  // The 7 is none of the named outputs used in this file, yet it is accepted and must have a
  // device list that obeys the same rules.
  for (int output : {kSoundOutputDirectSound, kSoundOutputWaveOut, 7}) {
    SCOPED_TRACE(output);
    ASSERT_TRUE(FSOUND_SetOutput(output));
    const int count = FSOUND_GetNumDrivers();
    ASSERT_GE(count, 1);
    ASSERT_NE(FSOUND_GetDriverName(0), nullptr);
    // Valid indices run from 0 to count - 1, and the name at count is null, so a caller can walk
    // the list until null. With one device, index 0 is valid and 1 is not.
    EXPECT_EQ(FSOUND_GetDriverName(count), nullptr);
    EXPECT_EQ(FSOUND_GetDriverName(-1), nullptr);
    EXPECT_FALSE(FSOUND_SetDriver(count));
    EXPECT_FALSE(FSOUND_SetDriver(-1));
    EXPECT_TRUE(FSOUND_SetDriver(count - 1));
  }
}

TEST_F(MusicBehaviour, NoSoundHasOneDeviceAndEveryCallSucceeds) {
  ASSERT_TRUE(FSOUND_SetOutput(kSoundOutputNone));
  ASSERT_EQ(FSOUND_GetNumDrivers(), 1);
  EXPECT_STREQ(FSOUND_GetDriverName(0), "No sound");
  ASSERT_TRUE(FSOUND_Init(44100, 32));
  EXPECT_TRUE(FSOUND_SetMixAhead(100));
  FMUSIC_MODULE* song = Load();
  ASSERT_NE(song, nullptr);
  EXPECT_TRUE(FMUSIC_SetMasterVolume(song, 128));
  EXPECT_TRUE(FMUSIC_PlaySong(song));
  EXPECT_TRUE(FMUSIC_StopAllSongs());
  EXPECT_TRUE(FMUSIC_FreeSong(song));
}

TEST_F(MusicBehaviour, RefusesWhatIsNoModule) {
  const std::vector<uint8_t> junk(2000, 0x5A);
  EXPECT_EQ(FMUSIC_LoadSongMemory(junk.data(), static_cast<int32_t>(junk.size())), nullptr);
  // The bytes are a real module here, so it is the length of 0 that is refused.
  EXPECT_EQ(FMUSIC_LoadSongMemory(module.data(), 0), nullptr);
  EXPECT_EQ(FMUSIC_LoadSongMemory(nullptr, 100), nullptr);
  // A module cut short is refused or plays what it has; never read past its end.
  FMUSIC_MODULE* cut = FMUSIC_LoadSongMemory(module.data(), 600);
  // Either outcome passes, so the song is freed only if there is one.
  if (cut) FMUSIC_FreeSong(cut);
  EXPECT_FALSE(FMUSIC_PlaySong(nullptr));
  EXPECT_FALSE(FMUSIC_FreeSong(nullptr));
}

TEST_F(MusicBehaviour, FreedSongIsNoLongerKnown) {
  FSOUND_Init(44100, 32);
  FMUSIC_MODULE* song = Load();
  EXPECT_TRUE(FMUSIC_FreeSong(song));
  EXPECT_FALSE(FMUSIC_FreeSong(song));  // a second free is refused, not a double free
  EXPECT_FALSE(FMUSIC_PlaySong(song));
}

TEST_F(MusicBehaviour, EverySongEndsWithTheSoundSystem) {
  ASSERT_TRUE(FSOUND_Init(44100, 32));
  FMUSIC_MODULE* kept = Load();
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(FMUSIC_PlaySong(kept));
  EXPECT_TRUE(FMUSIC_SetMasterVolume(kept, 256));
  // The song is deliberately not freed first: closing ends it, and its old handle is then refused
  // like that of a freed song.
  FSOUND_Close();
  EXPECT_FALSE(FMUSIC_PlaySong(kept));
}

TEST_F(MusicBehaviour, MixAheadIsPositiveAndChangesWhilePlaying) {
  // The length must be above zero, and this is checked before init too. A valid length is accepted
  // both before init and during play.
  EXPECT_FALSE(FSOUND_SetMixAhead(0));
  EXPECT_FALSE(FSOUND_SetMixAhead(-5));
  EXPECT_TRUE(FSOUND_SetMixAhead(200));
  ASSERT_TRUE(FSOUND_Init(44100, 32));
  FMUSIC_MODULE* song = Load();
  ASSERT_TRUE(FMUSIC_PlaySong(song));
  EXPECT_TRUE(FSOUND_SetMixAhead(400));  // the device reopens, the song carries on
  EXPECT_TRUE(FMUSIC_StopAllSongs());
  EXPECT_TRUE(FMUSIC_FreeSong(song));
}

}  // namespace
