// Which show the intro plays at start-up: the working directory's archive,
// else the installed show (read only), else the working directory as
// always. Whole runs through WinMain on the headless backends.
#include "show_place.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "config_dialog.h"
#include "file_system.h"
#include "headless.h"
#include "intro_fixtures.h"
#include "settings.h"
#include "win_main.h"

using namespace zemlo99;

namespace fs = std::filesystem;

namespace {

using Media = std::vector<std::pair<std::string, Bytes>>;
using Snapshot = std::map<std::string, std::string>;  // relative path -> content

Media Without(Media media, const std::string& name) {
  std::erase_if(media, [&](const auto& entry) { return entry.first == name; });
  return media;
}

Bytes MediaFile(const std::string& name) {
  for (const auto& [entry, bytes] : IntroMedia()) {
    if (entry == name) return bytes;
  }
  return {};
}

// Every file and folder under dir with its content, to see that nothing changed.
Snapshot Take(const fs::path& dir) {
  Snapshot files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string key = fs::relative(entry.path(), dir).string();
    if (entry.is_directory()) {
      files[key + "/"] = "";
      continue;
    }
    files[key] = ReadFileText(entry.path().string());
  }
  return files;
}

class ShowPlaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    Settings = RunSettings{};
    installed_ = fs::path(work_.Path()) / "usr-share" / "zemlo99";
    fs::create_directories(installed_);
    SetInstalledShowDir(installed_.string());
  }
  void TearDown() override {
    SetInstalledShowDir(saved_);
    GlobalArchive.Close();
  }
  // One pass with the debug screen on, ended by the first key check.
  int Run() {
    HeadlessDialogSetScript([](HWND dialog, int) {
      HeadlessDialogClick(dialog, kIdDebug);
      HeadlessDialogClick(dialog, kIdRun);
    });
    HeadlessSetKeyHook([](double) -> int32_t { return 1; });
    const int code = WinMain(ProgramDialogs(), nullptr, nullptr, 0);
    HeadlessSetKeyHook(nullptr);
    return code;
  }
  std::string Installed(const std::string& name) const { return (installed_ / name).string(); }
  // The fallback line FileLoad logs for a name the archive lacks.
  static std::string FromDisk(const std::string& name, const std::string& folder) {
    return "FileLoad() - " + name + " not found in archive, loading from " + folder;
  }
  // Lines are cut at the debug screen's 80 columns: a long path is checked by its start.
  bool Logged(const std::string& line) const {
    for (const std::string& l : DebugLines()) {
      if (l == line || (l.size() == 80 && line.starts_with(l))) return true;
    }
    return false;
  }

  TempWorkDir work_;
  fs::path installed_;
  std::string saved_ = InstalledShowDir();
};

TEST(ShowPlaceDefault, InstalledFolderComesFromTheInstallPrefix) {
#ifdef _WIN32
  // Windows programs play the show in their own folder; nothing is installed.
  EXPECT_EQ(InstalledShowDir(), "");
#else
  EXPECT_TRUE(InstalledShowDir().ends_with("/share/games/zemlo99")) << InstalledShowDir();
#endif
}

// The working directory's archive lacks 3.anm, the installed one 4.anm: the
// log line of the missing name tells which archive and which data/ were used.
TEST_F(ShowPlaceTest, OwnArchiveWinsOverTheInstalledShow) {
  WriteArchive("zemlo99.ks", Without(IntroMedia(), "3.anm"));
  WriteFileBytes("data/3.anm", MediaFile("3.anm"));
  WriteArchive(Installed("zemlo99.ks"), Without(IntroMedia(), "4.anm"));
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(HeadlessMessageBoxes().empty());
  EXPECT_TRUE(HeadlessReportedErrors().empty());
  EXPECT_TRUE(Logged(FromDisk("3.anm", "data/")));
  EXPECT_FALSE(Logged(FromDisk("4.anm", "data/")));
  EXPECT_FALSE(GlobalArchive.IsReadOnly());
}

TEST_F(ShowPlaceTest, WithoutOwnArchiveTheInstalledShowPlaysReadOnly) {
  WriteArchive(Installed("zemlo99.ks"), Without(IntroMedia(), "4.anm"));
  WriteFileBytes(Installed("data/4.anm"), MediaFile("4.anm"));
  // A data/ of the working directory plays no part without its archive.
  WriteFileBytes("data/4.anm", Bytes(10, 0));
  const Snapshot before = Take(installed_);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(HeadlessMessageBoxes().empty());
  EXPECT_TRUE(HeadlessReportedErrors().empty());
  // 4.anm came from the installed data/: the working directory's copy is no animation.
  EXPECT_TRUE(Logged(FromDisk("4.anm", installed_.string() + "/data/")));
  EXPECT_TRUE(GlobalArchive.IsReadOnly())
      << "the installed archive must be opened for reading only";
  EXPECT_FALSE(fs::exists("zemlo99.ks")) << "nothing is created in the working directory";
  EXPECT_EQ(Take(installed_), before) << "the installed folder must stay as it was";
}

TEST_F(ShowPlaceTest, WithoutAnyArchiveTheWorkingDirectoryServesAsAlways) {
  for (const auto& [name, bytes] : IntroMedia()) WriteFileBytes("data/" + name, bytes);
  WriteFileBytes(Installed("data/bg.tga"), MediaFile("bg.tga"));  // a folder without its archive
  const Snapshot before = Take(installed_);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(HeadlessReportedErrors().empty());
  EXPECT_TRUE(Logged(FromDisk("bg.tga", "data/")));
  ASSERT_TRUE(fs::exists("zemlo99.ks"));
  EXPECT_EQ(fs::file_size("zemlo99.ks"), 64u) << "created empty";
  EXPECT_EQ(Take(installed_), before);
}

// A damaged installed archive is refused, never repaired or replaced.
TEST_F(ShowPlaceTest, DamagedInstalledArchiveStopsAtStartUpAndStaysAsItWas) {
  WriteFileBytes(Installed("zemlo99.ks"), Bytes(64, 'x'));
  const Snapshot before = Take(installed_);
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(HeadlessMessageBoxes().size(), 1u);
  EXPECT_EQ(HeadlessMessageBoxes()[0].text, "Error initializing Kistel file system");
  EXPECT_FALSE(fs::exists("zemlo99.ks"));
  EXPECT_EQ(Take(installed_), before);
}

// Opening an installed show never makes a file, even where it could.
TEST(ShowPlaceOpen, ReadOnlyOpenCreatesNothingAndNeverWrites) {
  TempWorkDir work;
  const ShowPlace missing{work.Path() + "/zemlo99.ks", work.Path() + "/data/", true};
  EXPECT_FALSE(OpenShow(missing));
  EXPECT_FALSE(fs::exists(missing.archive));

  WriteArchive(missing.archive, {{"bg.tga", fixtures::SolidTarga(4, 4, 0x123456)}});
  ASSERT_TRUE(OpenShow(missing));
  EXPECT_TRUE(GlobalArchive.IsReadOnly());
  EXPECT_FALSE(GlobalArchive.Add(missing.archive.c_str(), "", false))
      << "a read-only archive took an entry";
  int32_t length = 0;
  EXPECT_TRUE(FileLoad("bg.tga", length));
  EXPECT_EQ(length, 18 + 4 * 4 * 3);
  GlobalArchive.Close();
}

TEST(ShowPlaceChoice, PathsOfEachPlace) {
  TempWorkDir work;
  const std::string installed = work.Path() + "/inst";
  fs::create_directories(installed);
  // No installed archive, or no installed folder at all: the working directory.
  for (const std::string& dir : {installed, std::string(), work.Path() + "/missing"}) {
    const ShowPlace show = ChooseShow("zemlo99.ks", "data/", dir);
    EXPECT_EQ(show.archive, "zemlo99.ks") << dir;
    EXPECT_EQ(show.fallback, "data/") << dir;
    EXPECT_FALSE(show.installed) << dir;
  }
  WriteFileBytes(installed + "/zemlo99.ks", {});
  for (const std::string& dir : {installed, installed + "/"}) {
    const ShowPlace show = ChooseShow("zemlo99.ks", "data/", dir);
    EXPECT_EQ(show.archive, installed + "/zemlo99.ks") << dir;
    EXPECT_EQ(show.fallback, installed + "/data/") << dir;
    EXPECT_TRUE(show.installed) << dir;
  }
}

}  // namespace
