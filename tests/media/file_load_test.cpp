// Loading animations and pictures by name: through the archive, then the fallback directory.
#include <gtest/gtest.h>

#include <string>

#include "anim.h"
#include "anim_fixtures.h"
#include "file_system.h"
#include "surface.h"
#include "targa.h"
#include "targa_fixtures.h"
#include "test_files.h"

using namespace zemlo99;

namespace {

// Stores the same animation and picture loose in the data directory and, under other names, inside
// the global archive, then loads each by bare name, so both routes must give the same result.
// FileSystemInit sets both paths before either loader runs, and the archive is closed at the end
// because it outlives the test.
TEST(FileLoadByName, AnimationsAndPicturesFromArchiveAndDisk) {
  const TempDir dir;
  ASSERT_TRUE(FileSystemInit(dir.Path("test.ks").c_str(), dir.Path("data/").c_str()));

  const auto anim_bytes =
      fixtures::AnimFile(4, 2, 1, {fixtures::SolidRecord(4, 2, 8, 0x820).Bytes()});
  const auto tga = fixtures::SolidTarga(1, 1, 0x102030);
  WriteFileBytes(dir.Path("data/1.anm"), anim_bytes);
  WriteFileBytes(dir.Path("data/pic.tga"), tga);
  // One of each also inside the archive, under other names.
  WriteFileBytes(dir.Path("staging/2.anm"), anim_bytes);
  WriteFileBytes(dir.Path("staging/bg.tga"), tga);
  // The staging directory is not the fallback directory, so these two names can be found only
  // through the archive.
  ASSERT_TRUE(GlobalArchive.Add(dir.Path("staging/2.anm").c_str(), "", false));
  ASSERT_TRUE(GlobalArchive.Add(dir.Path("staging/bg.tga").c_str(), "", false));

  for (const char* name : {"1.anm", "2.anm"}) {
    CAnim anim;
    EXPECT_TRUE(anim.Load(name)) << name;
    EXPECT_EQ(anim.GetFrameCount(), 1) << name;
  }
  CAnim missing;
  EXPECT_FALSE(missing.Load("3.anm"));
  EXPECT_FALSE(missing.Load("pic.tga"));  // found, but not an animation

  for (const char* name : {"pic.tga", "bg.tga"}) {
    auto picture = LoadTarga(name);
    ASSERT_NE(picture, nullptr) << name;
    EXPECT_EQ(picture->Lock()[0], 0x102030u) << name;
  }
  EXPECT_EQ(LoadTarga("nothing.tga"), nullptr);
  // The file exists, so null here means its content was refused, not that the lookup failed.
  EXPECT_EQ(LoadTarga("1.anm"), nullptr);

  GlobalArchive.Close();
}

}  // namespace
