// MakeShowFiles: what it tells about the info sheet it drew, checked against the sheet
// as the intro loads it from the made files.
#include "show_media.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "default_fonts.h"
#include "mkshow_test_util.h"

using namespace zemlo99;

namespace {

class MadeShowTest : public ScratchTest {};

// The last row with a pixel that is not the colour key, in the info.tga of the files.
int32_t LastInkedRowOf(const std::vector<ShowFile>& files) {
  for (const ShowFile& f : files) {
    if (f.name != kInfoFile) continue;
    const std::unique_ptr<Surface> sheet = LoadTargaFromMemory(f.bytes.data(), f.bytes.size());
    if (!sheet) return -1;
    int32_t last = 0;
    const uint32_t* px = sheet->Lock();
    for (int32_t y = 0; y < sheet->Height(); ++y)
      for (int32_t x = 0; x < sheet->Width(); ++x)
        if ((px[static_cast<size_t>(y) * static_cast<size_t>(sheet->Width()) + x] & 0xFFFFFF) !=
            kInfoColourKey)
          last = y;
    return last;
  }
  return -1;
}

TEST_F(MadeShowTest, TellsTheFirstHeadingAndTheSheetsLastInkedRow) {
  struct Case {
    const char* text;
    const char* title;
  };
  const Case cases[] = {
      {"# Blåbær 2027\n", "Blåbær 2027"},
      {"\xEF\xBB\xBFsome text\r\n## Schedule\r\n# Later  \r\n# Last\r\n- one\n- two\n\n---\nend\n",
       "Later"},
      {"no heading here\n\n\nbut three lines\n", ""},
  };
  int32_t previous = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ShowInput input;
    input.fonts = ReadDefaultFonts();
    input.text = {"text.txt", std::vector<uint8_t>(c.text, c.text + std::strlen(c.text))};
    std::vector<ShowFile> files;
    MadeShow made{"stale", 9999};
    std::string error;
    ASSERT_TRUE(MakeShowFiles(input, &files, &made, &error)) << error;
    EXPECT_EQ(made.title, c.title);
    EXPECT_EQ(made.last_inked_row, LastInkedRowOf(files));
    EXPECT_NE(made.last_inked_row, previous) << "each text ends on another row";
    previous = made.last_inked_row;
  }
}

}  // namespace
