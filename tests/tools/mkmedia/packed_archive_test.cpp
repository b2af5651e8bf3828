// The run folder the build makes: the archive holds exactly the fourteen files, each
// stored with its method, beside an empty fallback folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "media_test_util.h"

using namespace zemlo99;

// The tool's listing is compared both ways with the media folder: file_size throws for a listed
// name that is not there, and the loop over kMediaNames finds files the archive lacks.
TEST(PackedArchive, HoldsTheFourteenFilesWithTheirMethods) {
  const ToolRun list = RunTool({KISTEL_BIN, "list", "--tsv", INTRO_DIR "/zemlo99.ks"});
  ASSERT_EQ(list.code, 0);
  const std::string& tsv = list.out;
  constexpr int kVorn = 1, kRaw = 2, kZlib = 4;
  std::map<std::string, int> flags;
  std::istringstream lines(tsv);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name, original, packed, flag;
    std::getline(fields, name, '\t');
    std::getline(fields, original, '\t');
    std::getline(fields, packed, '\t');
    std::getline(fields, flag, '\t');
    // Look before storing, because flags[name] would silently overwrite the first of two entries
    // with the same name.
    EXPECT_EQ(flags.count(name), 0u) << name << " twice";
    flags[name] = std::stoi(flag);
    EXPECT_EQ(std::stoull(original),
              std::filesystem::file_size(std::string(MEDIA_DIR) + "/" + name))
        << name;
  }
  // Equal counts rule out extra entries. A name that is absent makes flags[name] below insert 0,
  // which equals none of the three methods, so it fails there.
  ASSERT_EQ(flags.size(), kMediaNames.size());
  for (const std::string& name : kMediaNames) {
    SCOPED_TRACE(name);
    const std::string ext = name.substr(name.find('.'));
    // bg.tga gives ".tga" and so 4; trellum.mod falls through to 2.
    const int expected = ext == ".anm" ? kVorn : ext == ".tga" ? kZlib : kRaw;
    EXPECT_EQ(flags[name], expected);
  }
}

TEST(PackedArchive, FallbackFolderIsEmpty) {
  const std::filesystem::path data = std::string(INTRO_DIR) + "/data";
  ASSERT_TRUE(std::filesystem::is_directory(data));
  EXPECT_TRUE(std::filesystem::is_empty(data));
}
