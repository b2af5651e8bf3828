// Frame records: reading, rejection, damage, and the full-size decoder's options.
#include "frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "anim_fixtures.h"
#include "expected_pixels.h"
#include "yuv_lut.h"

using namespace zemlo99;

namespace {

using fixtures::Lut;
using fixtures::PackChroma;
using fixtures::Record;
using fixtures::SolidRecord;

// Follows frame records from stored bytes to pixels: Read hands a record to ReadFrom, and Decoded
// draws the picture the frame now holds at full size, to be compared with colours from the table.
// ReadFrom returns the bytes the record takes, or 0 when it refuses one, and the status tells an
// unsupported kind from damage. A refusal must leave the frame as it was, whether empty or holding
// an earlier picture.
int32_t Read(CYCrCbFrame& frame, const std::vector<uint8_t>& bytes,
             RecordStatus* status = nullptr) {
  return frame.ReadFrom(bytes.data(), bytes.size(), status);
}

std::vector<uint32_t> Decoded(const CYCrCbFrame& frame, uint32_t options) {
  std::vector<uint32_t> px(static_cast<size_t>(frame.Width() * frame.Height()), 0xDEADBEEF);
  frame.Decode(px.data(), options);
  return px;
}

TEST(FrameRecord, PlainFourByTwoIs63Bytes) {
  Record r = SolidRecord(4, 2, 8, 0x820);
  CYCrCbFrame frame;
  RecordStatus status;
  // The header takes 56 bytes, the luma 4 (eight pixels, two to a byte) and the chroma 3 (two 2x2
  // blocks of 12 bits each).
  EXPECT_EQ(Read(frame, r.Bytes(), &status), 63);
  EXPECT_EQ(status, RecordStatus::kRead);
  EXPECT_EQ(frame.Width(), 4);
  EXPECT_EQ(frame.Height(), 2);
}

TEST(FrameRecord, ChromaValuesPackMostSignificantNibbleFirst) {
  EXPECT_EQ(PackChroma({0x000, 0xFFF}), (std::vector<uint8_t>{0x00, 0x0F, 0xFF}));
  // And the decoder unpacks them in the same order: block 0 Cr/Cb 0, block 1 Cr/Cb 63.
  Record r = SolidRecord(4, 2, 7, 0);
  r.chroma = {0x00, 0x0F, 0xFF};
  CYCrCbFrame frame;
  ASSERT_EQ(Read(frame, r.Bytes()), 63);
  const auto px = Decoded(frame, 0);
  // Each block spans two columns and both rows, so pixels 0 and 4 share block 0, while 2 and 7 lie
  // in block 1.
  EXPECT_EQ(px[0], Lut(0x000, 7));
  EXPECT_EQ(px[4], Lut(0x000, 7));
  EXPECT_EQ(px[2], Lut(0xFFF, 7));
  EXPECT_EQ(px[7], Lut(0xFFF, 7));
}

TEST(FrameRecord, LumaNibblesHighIsLeft) {
  Record r = SolidRecord(4, 2, 0, 0x820);
  r.luma = {0x12, 0x34, 0x56, 0x78};
  CYCrCbFrame frame;
  ASSERT_EQ(Read(frame, r.Bytes()), 63);
  const auto px = Decoded(frame, 0);
  // The luma bytes spell the nibbles 1 to 8 in order, so pixel i must have nibble i + 1; reading
  // the low half first would give 2, 1, 4, 3.
  for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(px[i], Lut(0x820, i + 1)) << i;
}

TEST(FrameRecord, RunLengthPacketsFillThePlane) {
  // 0x00 and 0x80 xx make nothing; 0x83 0x5A repeats, 0x02 copies two bytes.
  const struct {
    std::vector<uint8_t> code;
    std::vector<uint8_t> plane;
  } cases[] = {
      {{0x83, 0x5A, 0x02, 0x11, 0x22, 0x83, 0x00},
       {0x5A, 0x5A, 0x5A, 0x11, 0x22, 0x00, 0x00, 0x00}},
      {{0x00, 0x80, 0x77, 0x88, 0x33, 0x00, 0x05, 1, 2, 3, 4, 5},
       {0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33}},
  };
  // A set top bit means a run: the low seven bits count how often the next byte repeats. Otherwise
  // the byte counts the literals that follow. The first code makes 3 + 2 + 3 = 8 bytes, exactly
  // the 4x4 plane. In the second, the empty run 0x80 must still consume its 0x77, which would
  // otherwise count 119 literals, and 0x88 fills the plane before the rest is reached.
  for (const auto& c : cases) {
    Record r = SolidRecord(4, 4, 0, 0x820);
    r.flags = 1;
    r.luma = c.code;
    CYCrCbFrame frame;
    RecordStatus status;
    // Header, code as stored, and six chroma bytes for four blocks.
    ASSERT_EQ(Read(frame, r.Bytes(), &status), static_cast<int32_t>(56 + c.code.size() + 6));
    ASSERT_EQ(status, RecordStatus::kRead);
    const auto px = Decoded(frame, 0);
    for (size_t i = 0; i < 16; ++i) {
      const uint8_t byte = c.plane[i / 2];
      EXPECT_EQ(px[i], Lut(0x820, i % 2 ? byte & 0xF : byte >> 4)) << i;
    }
  }
}

TEST(FrameRecord, RunLengthRecordReturnsItsSizeField) {
  // Bytes after the packet that fills the plane belong to the record but are not decoded.
  Record r = SolidRecord(4, 2, 0, 0x820);
  r.flags = 1;
  r.luma = {0x84, 0xAB, 0xEE, 0xEE, 0xEE};
  std::vector<uint8_t> bytes = r.Bytes();
  bytes.push_back(0x99);  // the next record would start here
  CYCrCbFrame frame;
  // The size field covers the three unused 0xEE bytes too, and the 0x99 after the record must not
  // be counted.
  EXPECT_EQ(Read(frame, bytes), 56 + 5 + 3);
  // Chroma 0x820 comes out only if the chroma is found from the record's size. Taken straight
  // after the packet that fills the plane, it would be 0xEEE.
  EXPECT_EQ(Decoded(frame, 0)[0], Lut(0x820, 0xA));
}

TEST(FrameRecord, FlagsBitOneRejectsOtherHighBitsIgnored) {
  const struct {
    uint32_t flags;
    int32_t result;
  } cases[] = {{2, 0}, {3, 0}, {0xFFFFFFFC, 63}, {0x4, 63}};
  // Value 2 refuses the record with or without the run-length bit. 0xFFFFFFFC has both low bits
  // clear, so it reads as a plain record of 63 bytes.
  for (const auto& c : cases) {
    Record r = SolidRecord(4, 2, 8, 0x820);
    r.flags = c.flags;
    CYCrCbFrame frame;
    EXPECT_EQ(Read(frame, r.Bytes()), c.result) << c.flags;
  }
}

TEST(FrameRecord, WrongKindIsRejected) {
  const struct {
    const char* what;
    void (*change)(Record&);
  } cases[] = {
      {"magic", [](Record& r) { r.magic = "Vorn YCrCb Formax"; }},
      {"magic longer", [](Record& r) { r.magic = "Vorn YCrCb Format!"; }},
      {"version", [](Record& r) { r.version = 2; }},
      {"luma bits", [](Record& r) { r.luma_bits = 8; }},
      {"cr bits",
       [](Record& r) {
         r.cr_bits = 5;
         r.cb_bits = 5;
       }},
      {"cb bits", [](Record& r) { r.cb_bits = 5; }},
  };
  // The longer magic puts its extra character in byte 17, where the terminating zero is expected,
  // so a match on the first 17 characters alone is not enough.
  for (const auto& c : cases) {
    Record r = SolidRecord(4, 2, 8, 0x820);
    c.change(r);
    CYCrCbFrame frame;
    RecordStatus status;
    EXPECT_EQ(Read(frame, r.Bytes(), &status), 0) << c.what;
    EXPECT_EQ(status, RecordStatus::kRejected) << c.what;
    EXPECT_FALSE(frame.HasPicture()) << c.what;
  }
}

TEST(FrameRecord, MagicFieldTailIsNotExamined) {
  Record r = SolidRecord(4, 2, 8, 0x820);
  auto bytes = r.Bytes();
  // The magic's 17 characters and its zero fill bytes 0 to 17, and the version starts at 20; the
  // bytes between carry no meaning.
  bytes[18] = 'x';
  bytes[19] = 'y';
  CYCrCbFrame frame;
  EXPECT_EQ(Read(frame, bytes), 63);
}

TEST(FrameRecord, DamagedRecordsAreNotRead) {
  const struct {
    const char* what;
    void (*change)(Record&);
    size_t cut;  // bytes taken off the end
  } cases[] = {
      {"luma ends early", [](Record&) {}, 4},
      {"chroma ends early", [](Record&) {}, 1},
      {"odd width", [](Record& r) { r.width = 3; }, 0},
      {"odd height", [](Record& r) { r.height = 1; }, 0},
      {"zero width", [](Record& r) { r.width = 0; }, 0},
      {"negative height", [](Record& r) { r.height = -2; }, 0},
      {"block size 4", [](Record& r) { r.block_size = 4; }, 0},
      {"odd block count",
       [](Record& r) {
         r.width = 2;
         r.height = 2;
       },
       0},
      {"huge size",
       [](Record& r) {
         r.width = 0x40000000;
         r.height = 0x40000000;
       },
       0},
      {"run past the plane",
       [](Record& r) {
         r.flags = 1;
         r.luma = {0x85, 0x11};
       },
       0},
      {"literal past the plane",
       [](Record& r) {
         r.flags = 1;
         r.luma = {0x05, 1, 2, 3, 4, 5};
       },
       0},
      {"code too short",
       [](Record& r) {
         r.flags = 1;
         r.luma = {0x83, 0x11};
       },
       0},
      {"literal past the code",
       [](Record& r) {
         r.flags = 1;
         r.luma = {0x04, 1, 2};
       },
       0},
      {"run byte missing",
       [](Record& r) {
         r.flags = 1;
         r.luma = {0x02, 1, 2, 0x82};
       },
       0},
      {"record size past the data",
       [](Record& r) {
         r.flags = 1;
         r.luma = {0x84, 1};
         r.record_size = 1000;
       },
       0},
      {"record size under header",
       [](Record& r) {
         r.flags = 1;
         r.luma = {0x84, 1};
         r.record_size = 20;
       },
       0},
      {"record size negative",
       [](Record& r) {
         r.flags = 1;
         r.luma = {0x84, 1};
         r.record_size = 0xFFFFFFF0;
       },
       0},
  };
  // The plane of a 4x2 record is 4 bytes, so 0x85 and 0x05 each make one too many, and 0x83 leaves
  // one unfilled. A 2x2 picture has a single block, whose 12 bits do not end on a byte. The huge
  // size multiplies to 2^60, which is 0 when cut to 32 bits, so sizes must be worked out wider. A
  // size field of 0xFFFFFFF0 is -16 when read as signed.
  for (const auto& c : cases) {
    Record r = SolidRecord(4, 2, 8, 0x820);
    c.change(r);
    std::vector<uint8_t> bytes = r.Bytes();
    // Taking 4 bytes off leaves 3 of the 4 luma bytes; taking 1 off leaves the luma whole and the
    // chroma one byte short. In the cases where the code itself runs out, chroma bytes still
    // follow it, so the reader must stop at the end of the code, not of the data.
    bytes.resize(bytes.size() - c.cut);
    // An exact-size copy, so that a read past the end is caught by the sanitizer.
    std::vector<uint8_t> exact(bytes);
    CYCrCbFrame frame;
    RecordStatus status;
    EXPECT_EQ(frame.ReadFrom(exact.data(), exact.size(), &status), 0) << c.what;
    EXPECT_EQ(status, RecordStatus::kDamaged) << c.what;
    EXPECT_FALSE(frame.HasPicture()) << c.what;
  }
}

TEST(FrameRecord, EveryShortenedRecordIsRefused) {
  for (uint32_t flags : {0u, 1u}) {
    Record r = SolidRecord(8, 4, 3, 0x820);
    // 0x90 is a run of 16, the whole plane of an 8x4 picture.
    if (flags) r.luma = {0x90, 0x33};
    r.flags = flags;
    const std::vector<uint8_t> bytes = r.Bytes();
    // Starts from no bytes at all, where data() may be null, and stops one byte short of the full
    // record.
    for (size_t n = 0; n < bytes.size(); ++n) {
      std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
      CYCrCbFrame frame;
      EXPECT_EQ(frame.ReadFrom(cut.data(), cut.size()), 0) << flags << " " << n;
    }
  }
}

TEST(FrameRecord, RefusedRecordKeepsThePreviousPicture) {
  CYCrCbFrame frame;
  ASSERT_EQ(Read(frame, SolidRecord(4, 2, 8, 0x820).Bytes()), 63);
  const auto before = Decoded(frame, 0);
  // The two refusals take different routes, one for an unsupported kind and one for damage. Both
  // records are 8x8, so a size stored before the checks were finished would show in Width.
  Record bad = SolidRecord(8, 8, 1, 0x820);
  bad.luma_bits = 3;
  EXPECT_EQ(Read(frame, bad.Bytes()), 0);
  Record damaged = SolidRecord(8, 8, 1, 0x820);
  damaged.block_size = 4;
  EXPECT_EQ(Read(frame, damaged.Bytes()), 0);
  EXPECT_EQ(frame.Width(), 4);
  EXPECT_EQ(Decoded(frame, 0), before);
}

TEST(FrameDecode, EmptyFrameWritesNothing) {
  CYCrCbFrame frame;
  std::vector<uint32_t> px(8, 0x123456);
  // With no picture held, both decoders must return without touching the buffer, so a caller's
  // earlier pixels stay in place.
  frame.Decode(px.data(), 0);
  frame.DecodeDoubled(px.data(), 0);
  EXPECT_EQ(px, std::vector<uint32_t>(8, 0x123456));
}

// One 4x2 frame with two blocks: luma 0x3C in every byte (nibbles 3 and 12),
// chroma 0x8A5 (Cr 34, Cb 37) and 0x1F0 (Cr 7, Cb 48).
TEST(FrameDecode, Options) {
  Record r = SolidRecord(4, 2, 0, 0);
  r.luma = {0x3C, 0x3C, 0x3C, 0x3C};
  r.chroma = PackChroma({0x8A5, 0x1F0});
  CYCrCbFrame frame;
  ASSERT_EQ(Read(frame, r.Bytes()), 63);
  const uint32_t tint = 0x9C3u << 20;
  // Swapping trades the two six-bit halves: 0x8A5 is 34 << 6 | 37 and becomes 37 << 6 | 34.
  const uint32_t swapped0 = 37 << 6 | 34, swapped1 = 48 << 6 | 7;
  // Grey goes before tint, and swapping affects only stored chroma. Here a tint replaces the
  // chroma outright, where the double-size decoder mixes the two. The last case shows that the
  // smoothing and full-tint options, bits 7 to 19 and a tint value without its option change
  // nothing at this size.
  const struct {
    const char* what;
    uint32_t options;
    uint32_t chroma0, chroma1, left_nibble, xor_mask;
  } cases[] = {
      {"none", 0, 0x8A5, 0x1F0, 3, 0},
      {"invert rgb", ANIM_INVERT_RGB, 0x8A5, 0x1F0, 3, 0xFFFFFF},
      {"invert luma", ANIM_INVERT_LUMA, 0x8A5, 0x1F0, 12, 0},
      {"grey", ANIM_GREY, 0x7DF, 0x7DF, 3, 0},
      {"swap", ANIM_SWAP_CHROMA, swapped0, swapped1, 3, 0},
      {"tint", ANIM_TINT | tint, 0x9C3, 0x9C3, 3, 0},
      {"grey wins over tint", ANIM_GREY | ANIM_TINT | tint, 0x7DF, 0x7DF, 3, 0},
      {"swap leaves grey", ANIM_GREY | ANIM_SWAP_CHROMA, 0x7DF, 0x7DF, 3, 0},
      {"swap leaves tint", ANIM_TINT | ANIM_SWAP_CHROMA | tint, 0x9C3, 0x9C3, 3, 0},
      {"ignored bits", ANIM_NO_SMOOTH | ANIM_TINT_FULL | 0xFFF80 | tint, 0x8A5, 0x1F0, 3, 0},
  };
  for (const auto& c : cases) {
    const auto px = Decoded(frame, c.options);
    // The nibbles 3 and 12 add up to 15, so inverting luma just exchanges left and right, and one
    // formula serves every case.
    const uint32_t right = 15 - c.left_nibble;
    const uint32_t want[8] = {Lut(c.chroma0, c.left_nibble), Lut(c.chroma0, right),
                              Lut(c.chroma1, c.left_nibble), Lut(c.chroma1, right),
                              Lut(c.chroma0, c.left_nibble), Lut(c.chroma0, right),
                              Lut(c.chroma1, c.left_nibble), Lut(c.chroma1, right)};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(px[i], want[i] ^ c.xor_mask) << c.what << " pixel " << i;
  }
}

TEST(FrameDecode, InvertRgbTurnsBlackWhite) {
  CYCrCbFrame frame;
  ASSERT_EQ(Read(frame, SolidRecord(4, 2, 0, 0x820).Bytes()), 63);
  EXPECT_EQ(Decoded(frame, 0)[0], 0x000000u);
  // The inversion flips the 24 colour bits only; the top byte stays zero.
  EXPECT_EQ(Decoded(frame, ANIM_INVERT_RGB)[0], 0xFFFFFFu);
}

TEST(FrameDecode, BlocksInRasterOrder) {
  // 4x4: four blocks, each its own chroma; block (bx, by) covers pixels 2bx..2bx+1 of rows
  // 2by..2by+1.
  Record r = SolidRecord(4, 4, 9, 0);
  const std::vector<uint32_t> chroma = {0x111, 0x222, 0x333, 0x444};
  r.chroma = PackChroma(chroma);
  CYCrCbFrame frame;
  ASSERT_GT(Read(frame, r.Bytes()), 0);
  const auto px = Decoded(frame, 0);
  // Pixel (3, 1) falls in block 0 * 2 + 1 = 1, chroma 0x222, and pixel (0, 2) in block 2, chroma
  // 0x333. Four different values expose an exchange of rows and columns.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(px[y * 4 + x], Lut(chroma[(y / 2) * 2 + x / 2], 9)) << x << "," << y;
}

}  // namespace
