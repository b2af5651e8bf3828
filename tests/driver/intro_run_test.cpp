// Tests of whole runs through WinMain on the headless backends, with the
// media in a small archive: the log lines of a normal run and of each
// failure, the song's life, message boxes, looping and the first pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "config_dialog.h"
#include "debug_screen.h"
#include "error.h"
#include "headless.h"
#include "intro_fixtures.h"
#include "settings.h"
#include "text_screen.h"
#include "win_main.h"

using namespace zemlo99;

namespace {

using Strings = std::vector<std::string>;
using Media = std::vector<std::pair<std::string, Bytes>>;

// Runs the whole program through WinMain and judges it by its traces: the debug screen's lines,
// the logged music calls, reported errors, message boxes and the console state. Prepare writes the
// archive into a temporary folder and scripts the dialog, Start calls WinMain, and Run does both.
// Backend settings and the key hook have to be in place before the start, because WinMain returns
// when the run is over. Table tests call SetUp again for each case, as the backend, Settings and
// random generator are global.
const std::string kOpenFullscreen = "Opening fullscreen console in 640x480 32 bit";
const std::string kConsoleOpen = "Console open. Got a 640x480 console in 32 bits";
// The logged title differs from the file that is loaded, trellum.mod, so it stays the same in the
// cases where that file is missing or damaged.
const std::string kLoadingModule = "Loading module Zedad Uzov Ovod.xm";
const std::string kStopping = "Stopping music";
const std::string kFreeing = "Freeing module";
const std::string kEnd = "End of demo, I hope you enjoyed it :)";

// A file missing from the archive is looked for under data/ next, so one missing file leaves two
// lines in this order.
Strings NotFound(const std::string& name) {
  return {"FileLoad() - " + name + " not found in archive, loading from data/",
          "FileLoad() - " + name + " not found on disk!"};
}

Strings Join(std::initializer_list<Strings> parts) {
  Strings all;
  for (const Strings& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

int Count(const Strings& calls, const std::string& call) {
  // Compares whole strings, arguments included, so a call with another volume or rate counts as
  // absent.
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// Takes the media by value, so the caller's list is untouched; the remaining entries keep their
// order.
Media Without(Media media, const std::string& name) {
  std::erase_if(media, [&](const auto& entry) { return entry.first == name; });
  return media;
}

Media Replacing(Media media, const std::string& name, Bytes bytes) {
  for (auto& entry : media) {
    // The bytes are moved into the matching entry, which relies on names being unique in the list;
    // a second match would receive an emptied vector.
    if (entry.first == name) entry.second = std::move(bytes);
  }
  return media;
}

class IntroRun : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    Settings = RunSettings{};
    // The C standard gives seed 1 the same sequence as a program that never called srand.
    std::srand(1);  // the generator's start state, as in a fresh process
    loop_start_ = -1;
    passes_ = 0;
  }
  // Writes the archive; the dialog will get these clicks, then "Run" (debug always on).
  void Prepare(const Media& media, std::vector<int> clicks = {}) {
    WriteArchive("zemlo99.ks", media);
    // Clicks toggle, so a caller that also passed kIdDebug would switch debugging off again and
    // lose the log lines.
    clicks.push_back(kIdDebug);
    // The clicks are captured by value, because the script runs later, inside WinMain, when this
    // function has returned.
    HeadlessDialogSetScript([clicks](HWND dialog, int) {
      for (int id : clicks) HeadlessDialogClick(dialog, id);
      HeadlessDialogClick(dialog, kIdRun);
    });
  }
  int Start() { return WinMain(ProgramDialogs(), nullptr, nullptr, 0); }
  int Run(const Media& media, std::vector<int> clicks = {}) {
    Prepare(media, std::move(clicks));
    return Start();
  }
  // A key press `seconds` after each presentation loop began; in pass
  // `quit_pass` (from 1) the console raises "quit" instead.
  void PressKeyAfter(double seconds, int quit_pass = 0) {
    HeadlessSetKeyHook([this, seconds, quit_pass](double now) -> int32_t {
      // A negative start means that no pass is under way, so the first poll afterwards begins one
      // and counts it. With 0.5 seconds and a first poll at 2.0, polls return 0 until 2.5, where
      // the key is reported.
      if (loop_start_ < 0) {
        loop_start_ = now;
        ++passes_;
        console_open_in_every_pass_ &= HeadlessConsoleOpen();
      }
      // The small tolerance keeps rounding in the clock's sums from delaying the key by one more
      // poll.
      if (now - loop_start_ < seconds - 1e-9) return 0;
      // Cleared before the quit or key ends the loop, so that the next poll counts as a new pass.
      loop_start_ = -1;
      // Passes count from 1, so the default quit_pass of 0 matches none of them.
      if (passes_ == quit_pass) RaiseQuit();
      return 1;
    });
  }
  TempWorkDir dir_;
  double loop_start_ = -1;
  int passes_ = 0;
  bool console_open_in_every_pass_ = true;
};

TEST_F(IntroRun, NormalRunLogsItsLinesAndFreesTheSongOnce) {
  PressKeyAfter(0.5);
  EXPECT_EQ(Run(IntroMedia()), 0);
  EXPECT_EQ(DebugLines(),
            (Strings{kOpenFullscreen, kConsoleOpen, kLoadingModule, kStopping, kFreeing, kEnd}));
  const Strings& calls = HeadlessMusicCalls();
  EXPECT_EQ(Count(calls, "FSOUND_Init(44100, 32)"), 1);
  EXPECT_EQ(Count(calls, "FSOUND_SetMixAhead(400)"), 1);
  EXPECT_EQ(Count(calls, "FMUSIC_SetMasterVolume(song, 128)"), 1);
  EXPECT_EQ(Count(calls, "FMUSIC_PlaySong(song)"), 1);
  EXPECT_EQ(Count(calls, "FMUSIC_FreeSong(song)"), 1);
  // Guards the back() call below, which is undefined on an empty vector; ASSERT leaves the test
  // where EXPECT would go on.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "FSOUND_Close()");
  EXPECT_TRUE(HeadlessReportedErrors().empty());
  EXPECT_TRUE(HeadlessWindowCalls().empty());
  EXPECT_FALSE(HeadlessConsoleOpen());
}

TEST_F(IntroRun, WindowedConsoleIsKeptOnTop) {
  PressKeyAfter(0.1);
  // Fullscreen starts checked, so this one click selects the window.
  EXPECT_EQ(Run(IntroMedia(), {kIdFullscreen}), 0);
  EXPECT_EQ(DebugLines().at(0), "Opening window console in 640x480");
  EXPECT_EQ(HeadlessWindowCalls(),
            Strings{"SetWindowPos(console, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE)"});
}

TEST_F(IntroRun, FatalErrorsAreLoggedReportedAndEndTheRun) {
  struct Case {
    const char* name;
    Media media;
    // Also appears in the expected "Console open" line, which is logged before the depth is
    // refused.
    int display_bits;
    Strings before;  // lines between the console's and the error's
    std::string message;
    // Tells whether the failure comes after the song was loaded, in which case the music has to be
    // stopped and the song freed.
    bool song_loaded;
  };
  // A missing file adds the two not-found lines, while a file that is present but unusable adds
  // none. The info picture of 2799 rows is one short of the 2800 needed. On the 8-bit display the
  // run ends before the module is loaded, so its list of lines is empty.
  const Case cases[] = {
      {"module missing", Without(IntroMedia(), "trellum.mod"), 32,
       Join({{kLoadingModule}, NotFound("trellum.mod"), {"Music load failed"}}),
       "error loading trellum.mod", false},
      {"module refused",
       Replacing(IntroMedia(), "trellum.mod", Bytes(100, 0)),
       32,
       {kLoadingModule, "Music load failed"},
       "error loading trellum.mod",
       false},
      {"3.anm missing", Without(IntroMedia(), "3.anm"), 32,
       Join({{kLoadingModule}, NotFound("3.anm")}), "3.anm", true},
      {"a.anm without frames",
       Replacing(IntroMedia(), "a.anm", fixtures::AnimFile(96, 72, 0, {})),
       32,
       {kLoadingModule},
       "a.anm",
       true},
      {"info picture missing", Without(IntroMedia(), "info.tga"), 32,
       Join({{kLoadingModule}, NotFound("info.tga")}), "error loading info.tga", true},
      {"info picture too small",
       Replacing(IntroMedia(), "info.tga", fixtures::SolidTarga(600, 2799, kInfoColour)),
       32,
       {kLoadingModule},
       "error loading info.tga",
       true},
      {"background missing", Without(IntroMedia(), "bg.tga"), 32,
       Join({{kLoadingModule}, NotFound("bg.tga")}), "error loading bg.tga", true},
      {"8-bit display",
       IntroMedia(),
       8,
       {},
       "please set your desktop bitdepth to 15 or higher",
       false},
  };
  for (const Case& c : cases) {
    SetUp();
    // Set after SetUp, so it applies to the freshly reset backend and to this case.
    HeadlessSetDisplayBits(c.display_bits);
    // Ends any presentation loop that the run reaches before its error.
    PressKeyAfter(0.1);
    EXPECT_EQ(Run(c.media), 0) << c.name;
    // The order matters: the error is logged before the music is stopped and the song freed, and
    // the closing line comes last even after an error.
    const Strings expected = Join({{kOpenFullscreen, "Console open. Got a 640x480 console in " +
                                                         std::to_string(c.display_bits) + " bits"},
                                   c.before,
                                   {"An exception occured : " + c.message},
                                   c.song_loaded ? Strings{kStopping, kFreeing} : Strings{},
                                   {kEnd}});
    EXPECT_EQ(DebugLines(), expected) << c.name;
    EXPECT_EQ(HeadlessReportedErrors(), Strings{c.message}) << c.name;
    EXPECT_EQ(Count(HeadlessMusicCalls(), "FMUSIC_FreeSong(song)"), c.song_loaded ? 1 : 0)
        << c.name;
    // Sound is closed after each of these failures, whether or not a song was loaded.
    EXPECT_EQ(HeadlessMusicCalls().back(), "FSOUND_Close()") << c.name;
    EXPECT_FALSE(HeadlessConsoleOpen()) << c.name;
  }
}

TEST_F(IntroRun, QuitIsLoggedButNotReported) {
  // Quits in the first pass, 0.2 seconds after its first poll.
  PressKeyAfter(0.2, 1);
  EXPECT_EQ(Run(IntroMedia()), 0);
  // Quit takes the same exception path as an error, so it is logged before the music stops, but it
  // leaves no reported error.
  EXPECT_EQ(DebugLines(), (Strings{kOpenFullscreen, kConsoleOpen, kLoadingModule,
                                   "An exception occured : quit", kStopping, kFreeing, kEnd}));
  EXPECT_TRUE(HeadlessReportedErrors().empty());
  EXPECT_EQ(Count(HeadlessMusicCalls(), "FMUSIC_FreeSong(song)"), 1);
}

TEST_F(IntroRun, StartupFailuresShowAMessageBox) {
  struct Case {
    const char* name;
    bool damaged_archive;
    bool sound_fails;
    std::string text;
    // A bad archive stops the run before sound is started, hence 0; a sound failure needs one
    // attempt.
    int sound_inits;
  };
  const Case cases[] = {
      {"archive", true, false, "Error initializing Kistel file system", 0},
      {"sound", false, true, "Error initializing sound", 1},
  };
  for (const Case& c : cases) {
    SetUp();
    HeadlessFailSoundInit(c.sound_fails);
    Prepare(IntroMedia());
    // Written after Prepare, which would otherwise replace it with a good archive. It is as long
    // as an archive header but lacks the opening text.
    if (c.damaged_archive) WriteFileBytes("zemlo99.ks", Bytes(64, 'x'));
    EXPECT_EQ(Start(), 0) << c.name;
    ASSERT_EQ(HeadlessMessageBoxes().size(), 1u) << c.name;
    EXPECT_EQ(HeadlessMessageBoxes()[0].text, c.text) << c.name;
    EXPECT_EQ(HeadlessMessageBoxes()[0].caption, "Error") << c.name;
    EXPECT_EQ(HeadlessMessageBoxes()[0].type, MB_OK | MB_ICONERROR) << c.name;
    EXPECT_EQ(Count(HeadlessMusicCalls(), "FSOUND_Init(44100, 32)"), c.sound_inits) << c.name;
    // Sound that failed to start, or was not started, must not be closed.
    EXPECT_EQ(Count(HeadlessMusicCalls(), "FSOUND_Close()"), 0) << c.name;
    EXPECT_EQ(HeadlessUpdateCount(), 0u) << c.name;
    EXPECT_EQ(DebugLines(), Strings{}) << c.name;
  }
}

// Without "Debug" not even an error or a file taken from disk reaches the screen.
TEST_F(IntroRun, WithoutDebugNothingIsWrittenToTheDebugScreen) {
  // Compares the complete screen, banner row included, which DebugLines would leave out.
  const std::string before = TextScreenDump(DebugCells());
  WriteArchive("zemlo99.ks", Without(IntroMedia(), "3.anm"));
  // Prepare is not used here, because it switches debugging on.
  HeadlessDialogSetScript([](HWND d, int) { HeadlessDialogClick(d, kIdRun); });
  EXPECT_EQ(Start(), 0);
  // The error is still reported to the user; just the debug screen stays as it was.
  EXPECT_EQ(HeadlessReportedErrors(), Strings{"3.anm"});
  EXPECT_EQ(TextScreenDump(DebugCells()), before);
}

TEST_F(IntroRun, QuitInTheDialogStartsNothing) {
  WriteArchive("zemlo99.ks", IntroMedia());
  HeadlessDialogSetScript([](HWND d, int) { HeadlessDialogClick(d, kIdQuit); });
  // The result is 0 for runs that start as well, so the checks below have to prove that nothing
  // began.
  EXPECT_EQ(WinMain(ProgramDialogs(), nullptr, nullptr, 0), 0);
  for (const std::string& call : HeadlessMusicCalls()) {
    // Filling the dialog's device list makes these two calls before Quit can be clicked, so they
    // are allowed; any other music call means that something was started.
    EXPECT_TRUE(call.starts_with("FSOUND_GetNumDrivers") ||
                call.starts_with("FSOUND_GetDriverName"))
        << call;
  }
  EXPECT_EQ(HeadlessUpdateCount(), 0u);
  EXPECT_TRUE(HeadlessMessageBoxes().empty());
}

}  // namespace
