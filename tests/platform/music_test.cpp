// Headless music: the call record, audio in step with the virtual clock, and a
// real module rendered through the player.
#include "music.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "console.h"
#include "headless.h"
#include "tiny_module.h"

using namespace zemlo99;

namespace {

using Calls = std::vector<std::string>;

// Checks the headless music device by its call record and by the samples it renders. Audio is made
// by console updates: once sound is initialised, an update adds the frames that belong to its
// slice of virtual time, playing or not. Run moves that clock on, and Peak measures the loudness
// of a stretch of the recording. The recording grows until a reset, so tests note its size at a
// turning point and measure from there.
class HeadlessMusic : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    module = MakeTinyModule();
  }
  FMUSIC_MODULE* Load() {
    return FMUSIC_LoadSongMemory(module.data(), static_cast<int32_t>(module.size()));
  }
  void Run(Console& console, int updates) {
    for (int i = 0; i < updates; ++i) console.Update();
  }
  std::vector<uint8_t> module;
};

// Largest absolute sample in [from, to) of the rendered audio.
int Peak(size_t from, size_t to) {
  const auto& a = HeadlessAudio();
  int peak = 0;
  // Widening to int before abs keeps the most negative 16-bit sample correct, as 32768. The second
  // bound lets the range reach past the recording, and an empty range gives 0.
  for (size_t i = from; i < to && i < a.size(); ++i) peak = std::max(peak, std::abs(int{a[i]}));
  return peak;
}

TEST_F(HeadlessMusic, RecordsTheDriversSequence) {
  ASSERT_TRUE(FSOUND_Init(44100, 32));
  FSOUND_SetMixAhead(400);
  FMUSIC_MODULE* song = Load();
  ASSERT_NE(song, nullptr);
  FMUSIC_SetMasterVolume(song, 128);
  FMUSIC_PlaySong(song);
  FMUSIC_StopAllSongs();
  FMUSIC_FreeSong(song);
  FSOUND_Close();
  // Pointers are recorded as the words data and song, so the expected text stays the same from run
  // to run; the module's size is the one value worked out here.
  const Calls expected = {
      "FSOUND_Init(44100, 32)",
      "FSOUND_SetMixAhead(400)",
      "FMUSIC_LoadSongMemory(data, " + std::to_string(module.size()) + ")",
      "FMUSIC_SetMasterVolume(song, 128)",
      "FMUSIC_PlaySong(song)",
      "FMUSIC_StopAllSongs()",
      "FMUSIC_FreeSong(song)",
      "FSOUND_Close()",
  };
  EXPECT_EQ(HeadlessMusicCalls(), expected);
}

TEST_F(HeadlessMusic, DeviceListAndChoices) {
  EXPECT_EQ(FSOUND_GetNumDrivers(), 1);
  EXPECT_STREQ(FSOUND_GetDriverName(0), "Default device");
  HeadlessSetMusicDevices({"Default device", "USB headset"});
  EXPECT_EQ(FSOUND_GetNumDrivers(), 2);
  EXPECT_STREQ(FSOUND_GetDriverName(1), "USB headset");
  EXPECT_EQ(FSOUND_GetDriverName(2), nullptr);
  EXPECT_EQ(FSOUND_GetDriverName(-1), nullptr);
  EXPECT_TRUE(FSOUND_SetDriver(1));
  EXPECT_FALSE(FSOUND_SetDriver(2));
  // A refused call is recorded just like one that succeeds.
  EXPECT_EQ(HeadlessMusicCalls().back(), "FSOUND_SetDriver(2)");
}

TEST_F(HeadlessMusic, InitFailures) {
  // The forced failure lasts until it is switched off, so the refusal of rate 0 below is due to
  // the rate itself.
  HeadlessFailSoundInit(true);
  EXPECT_FALSE(FSOUND_Init(44100, 32));
  HeadlessFailSoundInit(false);
  EXPECT_FALSE(FSOUND_Init(0, 32));
  EXPECT_TRUE(FSOUND_Init(22050, 32));
  EXPECT_EQ(HeadlessAudioRate(), 22050);
}

struct LengthCase {
  int rate;
  double fps;
  int updates;
};

// Update n carries floor((n+1)*rate/fps) - floor(n*rate/fps) frames, so the
// total after any number of updates is exact, even when rate/fps is fractional.
TEST_F(HeadlessMusic, AudioLengthFollowsTheClockExactly) {
  // At 11025 Hz and 24 fps an update is worth 459.375 frames. The first two updates carry 459 each
  // and the third 460, as floor(1378.125) - 918 = 460; after 97 updates the total is 44559.
  const LengthCase cases[] = {
      {44100, 50, 50}, {44100, 60, 61}, {22050, 25, 7}, {11025, 24, 97}, {8000, 29.97, 300}};
  for (const LengthCase& c : cases) {
    HeadlessReset();
    HeadlessSetFrameRate(c.fps);
    ASSERT_TRUE(FSOUND_Init(c.rate, 32));
    Console console;
    console.Open("t", 4, 4, Format32(), 2);
    size_t last = 0;
    for (int n = 0; n < c.updates; ++n) {
      console.Update();
      // A frame is two samples, one for each stereo channel, hence the halving.
      const size_t frames = HeadlessAudio().size() / 2;
      const auto upto = [&](int k) { return static_cast<size_t>(std::floor(k * c.rate / c.fps)); };
      ASSERT_EQ(frames - last, upto(n + 1) - upto(n)) << c.rate << "/" << c.fps << " update " << n;
      last = frames;
    }
    EXPECT_EQ(last, static_cast<size_t>(std::floor(c.updates * c.rate / c.fps)));
    FSOUND_Close();
  }
}

TEST_F(HeadlessMusic, NothingIsRenderedBeforeInitOrAfterClose) {
  Console console;
  console.Open("t", 4, 4, Format32(), 2);
  Run(console, 3);
  EXPECT_TRUE(HeadlessAudio().empty());
  FSOUND_Init(44100, 32);
  Run(console, 1);
  FSOUND_Close();
  Run(console, 3);
  // Seven updates ran but only one while sound was open: 44100 / 50 = 882 frames of two samples.
  EXPECT_EQ(HeadlessAudio().size(), 882u * 2);
}

TEST_F(HeadlessMusic, PlayingSongIsAudibleUntilStopped) {
  ASSERT_TRUE(FSOUND_Init(44100, 32));
  Console console;
  console.Open("t", 4, 4, Format32(), 2);
  FMUSIC_MODULE* song = Load();
  ASSERT_NE(song, nullptr);
  FMUSIC_SetMasterVolume(song, 128);
  Run(console, 10);  // loaded, not playing: silence
  // The size before play starts marks where silence ends, and the size before the stop marks where
  // the song ends, so the three stretches can be measured apart.
  const size_t loaded = HeadlessAudio().size();
  EXPECT_EQ(Peak(0, loaded), 0);

  FMUSIC_PlaySong(song);
  Run(console, 50);
  const size_t played = HeadlessAudio().size();
  const int peak = Peak(loaded, played);
  EXPECT_GT(peak, 1000);
  EXPECT_LT(peak, 32767);  // 128 leaves headroom: no clipping

  FMUSIC_StopAllSongs();
  Run(console, 10);
  EXPECT_EQ(Peak(played, HeadlessAudio().size()), 0);
  FMUSIC_FreeSong(song);
  FSOUND_Close();
}

TEST_F(HeadlessMusic, SongLoopsUntilStopped) {
  // The tiny song lasts about 7.7 s at its default speed; it must still play after 20 s.
  ASSERT_TRUE(FSOUND_Init(8000, 32));
  Console console;
  console.Open("t", 4, 4, Format32(), 2);
  FMUSIC_MODULE* song = Load();
  FMUSIC_PlaySong(song);
  // 1000 updates at 50 fps are 20 s, more than two full passes of the song. The peak is then taken
  // over one further second, so sound from the earlier passes cannot satisfy the check.
  Run(console, 50 * 20);
  const size_t end = HeadlessAudio().size();
  Run(console, 50);
  EXPECT_GT(Peak(end, HeadlessAudio().size()), 1000);
  FMUSIC_FreeSong(song);
}

TEST_F(HeadlessMusic, VolumeScalesAndZeroMutes) {
  const auto peak_at = [&](int volume) {
    // The reset empties the recording, so Peak from 0 measures this volume alone. Without it the
    // loud run would still be in the recording when volume 0 is measured.
    HeadlessReset();
    FSOUND_Init(22050, 32);
    Console console;
    console.Open("t", 4, 4, Format32(), 2);
    FMUSIC_MODULE* song = Load();
    FMUSIC_SetMasterVolume(song, volume);
    FMUSIC_PlaySong(song);
    Run(console, 25);
    FMUSIC_FreeSong(song);
    return Peak(0, HeadlessAudio().size());
  };
  const int normal = peak_at(128);
  const int loud = peak_at(256);
  EXPECT_EQ(peak_at(0), 0);
  // 256 is twice 128, so the peak should double; the tolerance of 0.1 leaves room for rounding in
  // the mix.
  EXPECT_NEAR(static_cast<double>(loud) / normal, 2.0, 0.1);
}

TEST_F(HeadlessMusic, NoSoundOutputPlaysSilently) {
  // The output has to be chosen before init, as it is refused afterwards.
  FSOUND_SetOutput(kSoundOutputNone);
  ASSERT_TRUE(FSOUND_Init(44100, 32));
  Console console;
  console.Open("t", 4, 4, Format32(), 2);
  FMUSIC_MODULE* song = Load();
  EXPECT_TRUE(FMUSIC_PlaySong(song));
  Run(console, 20);
  // Silence is still rendered in step with the clock: 20 updates of 882 stereo frames make 35280
  // samples, and their peak is 0.
  EXPECT_EQ(HeadlessAudio().size(), 20u * 882 * 2);
  EXPECT_EQ(Peak(0, HeadlessAudio().size()), 0);
  EXPECT_TRUE(FMUSIC_FreeSong(song));
}

}  // namespace
