// Loading animations and pictures by name: through the archive, then the fallback directory.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "anim.h"
#include "file_system.h"
#include "media_fixtures.h"
#include "surface.h"
#include "targa.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(FileLoadByName, AnimationsAndPicturesFromArchiveAndDisk) {
  const fs::path dir = fs::temp_directory_path() / ("media_load_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  fs::create_directories(dir / "staging");
  ASSERT_TRUE(FileSystemInit((dir / "test.ks").c_str(), (dir / "data/").c_str()));

  const auto anim_bytes = fixtures::AnimFile(4, 2, 1, {fixtures::SolidRecord(4, 2, 8, 0x820).Bytes()});
  // 1x1, 24 bits, one pixel.
  const std::vector<uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0, 0x30, 0x20, 0x10};
  WriteFile(dir / "data" / "1.anm", anim_bytes);
  WriteFile(dir / "data" / "pic.tga", tga);
  // One of each also inside the archive, under other names.
  WriteFile(dir / "staging" / "2.anm", anim_bytes);
  WriteFile(dir / "staging" / "bg.tga", tga);
  ASSERT_TRUE(GlobalArchive.Add((dir / "staging" / "2.anm").c_str(), "", false));
  ASSERT_TRUE(GlobalArchive.Add((dir / "staging" / "bg.tga").c_str(), "", false));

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
  EXPECT_EQ(LoadTarga("1.anm"), nullptr);

  GlobalArchive.Close();
  fs::remove_all(dir);
}

}  // namespace
