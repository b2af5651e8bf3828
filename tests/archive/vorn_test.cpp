// VORN codec: worked streams, the reference coder, width and reset cases,
// long strings, and streams that must be refused.
#include "vorn.h"

#include <algorithm>
#include <random>
#include <set>

#include "test_support.h"
#include "vorn_reference.h"

using namespace zemlo99;

namespace {

// Encodes; printed gets what the encoder logs, one text per call.
Bytes Encode(const Bytes& data, std::vector<std::string>* printed = nullptr) {
  OwnedBuffer stream;
  size_t length = 0;
  const std::vector<LogCall> calls =
      CaptureLogCalls([&] { stream = VornEncode(data.data(), uint32_t(data.size()), length); });
  if (printed) *printed = LogTexts(calls);
  EXPECT_NE(stream, nullptr);
  return Bytes(stream.get(), stream.get() + length);
}

// Decodes from an exactly sized heap copy, so any read past the end is caught.
std::optional<Bytes> Decode(const Bytes& stream, uint32_t* length_out = nullptr) {
  std::unique_ptr<uint8_t[]> copy(new uint8_t[stream.size()]);
  std::copy(stream.begin(), stream.end(), copy.get());
  uint32_t length = 0xDEADBEEF;
  OwnedBuffer content = VornDecode(copy.get(), stream.size(), length);
  if (length_out) *length_out = length;
  if (!content) return std::nullopt;
  return Bytes(content.get(), content.get() + length);
}

Bytes Stream(std::initializer_list<int> bytes) { return Bytes(bytes.begin(), bytes.end()); }

// A sequence in which no two neighbouring pairs repeat: every byte costs one data code.
Bytes DistinctPairs(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::set<int> used;
  Bytes out{uint8_t(rng())};
  while (out.size() < n) {
    const uint8_t next = uint8_t(rng());
    if (used.insert(out.back() << 8 | next).second) out.push_back(next);
  }
  return out;
}

TEST(Vorn, WorkedStreamsComeOutByteForByteAndBack) {
  struct Case {
    std::string text;
    Bytes stream;
    size_t dots;
  } cases[] = {
      {"abc", Stream({'V', 'O', 'R', 'N', 3, 0, 0, 0, 0x00, 0xC3, 0x11, 0x98, 0xC8, 0x08}), 3},
      {"abababab",
       Stream({'V', 'O', 'R', 'N', 8, 0, 0, 0, 0x00, 0xC3, 0x11, 0x88, 0x12, 0x0A, 0x32, 0x02}), 8},
  };
  for (const Case& c : cases) {
    std::vector<std::string> printed;
    EXPECT_EQ(Encode(ToBytes(c.text), &printed), c.stream) << c.text;
    EXPECT_EQ(printed, std::vector<std::string>(c.dots, "."));
    EXPECT_EQ(Decode(c.stream), ToBytes(c.text));
  }
}

TEST(Vorn, EmptyInputIsHeaderClearAndEnd) {
  const Bytes stream = Encode({});
  EXPECT_EQ(stream, PackCodes({{256, 9}, {257, 9}}, 0));
  uint32_t length = 1;
  const auto content = Decode(stream, &length);
  ASSERT_TRUE(content.has_value());
  EXPECT_TRUE(content->empty());
  EXPECT_EQ(length, 0u);
}

TEST(Vorn, ProgressPrintsOneDotPerTenth) {
  for (auto [n, dots] : {std::pair{1, 1}, {5, 5}, {9, 9}, {10, 10}, {11, 10}, {12345, 10}}) {
    std::vector<std::string> printed;
    Encode(TextLike(size_t(n), 1), &printed);
    EXPECT_EQ(printed, std::vector<std::string>(size_t(dots), "."))
        << n;  // each dot a text of its own
  }
}

TEST(Vorn, MatchesReferenceCoderOnRandomAndRealInputs) {
  std::vector<Bytes> inputs;
  for (size_t n : {1, 2, 11, 12, 13, 300, 5000, 30000})
    inputs.push_back(RandomBytes(n, uint32_t(n)));
  for (size_t n : {1000, 60000}) inputs.push_back(TextLike(n, 7));
  inputs.push_back(RandomBytes(50000, 3));
  for (auto& b : inputs.back()) b &= 0x03;  // small alphabet: long strings, many resets
  for (const std::string& path : RealFiles()) {
    Bytes file = ReadFileBytes(path);
    if (file.size() > 200000) file.resize(200000);
    inputs.push_back(file);
  }
  for (const Bytes& input : inputs) {
    const Bytes stream = Encode(input);
    ASSERT_EQ(stream, ReferenceEncode(input)) << "input of " << input.size() << " bytes";
    EXPECT_EQ(Decode(stream), input);
    const auto reference = ReferenceDecode(stream);
    ASSERT_TRUE(reference.has_value());
    EXPECT_EQ(reference->content, input);
  }
}

TEST(Vorn, DictionaryResetsWithTwelveBitClearCode) {
  const Bytes input = RandomBytes(30000, 99);
  const Bytes stream = Encode(input);
  const auto reference = ReferenceDecode(stream);
  ASSERT_TRUE(reference.has_value());
  EXPECT_GE(reference->clear_codes, 2);
  EXPECT_EQ(Decode(stream), input);
}

// The end code after the 254th, 766th or 1790th data code is narrower than the
// decoder's width there; the extra bit it reads is the stream's last zero byte.
TEST(Vorn, EndCodeNarrowerThanDecoderWidth) {
  for (size_t codes : {253, 254, 255, 766, 1790, 3836, 3837}) {
    const Bytes input = DistinctPairs(codes, uint32_t(codes));
    const Bytes stream = Encode(input);
    EXPECT_EQ(stream, ReferenceEncode(input)) << codes;
    EXPECT_EQ(Decode(stream), input) << codes;
    if (codes == 254 || codes == 766 || codes == 1790) {
      const int end_width = codes == 254 ? 9 : codes == 766 ? 10 : 11;
      size_t bits = 9;
      for (size_t k = 1; k <= codes; ++k)
        bits += k <= 254 ? 9 : k <= 766 ? 10 : k <= 1790 ? 11 : 12;
      bits += size_t(end_width);
      EXPECT_EQ(stream.size(), 9 + bits / 8) << codes;
      // Without the closing byte the wider read would run off the end.
      if (bits % 8 == 0) {
        EXPECT_FALSE(Decode(Bytes(stream.begin(), stream.end() - 1))) << codes;
      }
    }
  }
}

TEST(Vorn, LongRunBuildsStringsPastAnyLimit) {
  const Bytes input(600000, 'z');
  std::vector<std::string> printed;
  const Bytes stream = Encode(input, &printed);
  // A run of one byte makes matches of 1, 2, 3, ... bytes: the first of 1024
  // ends near byte 1023 * 1024 / 2 + 1024 = 524800, between the eighth dot
  // (byte 480000) and the ninth (540000); from there on every longer match
  // step says "Aiee" again, and the last two dots come between them.
  const auto first_aiee = std::find(printed.begin(), printed.end(), "Aiee\n");
  ASSERT_NE(first_aiee, printed.end());
  EXPECT_EQ(std::count(printed.begin(), first_aiee, "."), 8);
  EXPECT_EQ(std::count(first_aiee, printed.end(), "."), 2);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), "Aiee\n") + 10,
            std::ptrdiff_t(printed.size()));
  EXPECT_EQ(Decode(stream), input);
  // Strings grow one byte per code: n(n+1)/2 <= 600000 gives 1095 codes.
  EXPECT_LT(stream.size(), 8 + 1100 * 11 / 8 + 16);
}

// Dots and "Aiee" lines in the order the plain coder prints them: a long match
// that runs over several tenths, one that ends in the middle, one that lasts
// to the last byte.
TEST(Vorn, PrintsDotsAndLongMatchWarningsWhereTheReferenceDoes) {
  const Bytes tail = RandomBytes(3000, 5);
  struct Case {
    const char* what;
    Bytes input;
  } cases[] = {
      {"run to the end", Bytes(600000, 'z')},
      {"run, then other bytes",
       [&] {
         Bytes b(543000, 'z');
         std::copy(tail.begin(), tail.end(), b.end() - ptrdiff_t(tail.size()));
         return b;
       }()},
      {"text", TextLike(12345, 2)},
  };
  for (const Case& c : cases) {
    std::vector<std::string> calls;
    std::string expected;
    const Bytes stream = Encode(c.input, &calls);
    EXPECT_EQ(stream, ReferenceEncode(c.input, &expected)) << c.what;
    std::string printed;
    for (const std::string& text : calls) printed += text;
    EXPECT_EQ(printed, expected) << c.what;
  }
}

TEST(Vorn, RefusesBadStreams) {
  const Bytes abc = Stream({'V', 'O', 'R', 'N', 3, 0, 0, 0, 0x00, 0xC3, 0x11, 0x98, 0xC8, 0x08});
  auto with_length = [&](uint32_t n) {
    Bytes s = abc;
    for (int i = 0; i < 4; ++i) s[size_t(4 + i)] = uint8_t(n >> (8 * i));
    return s;
  };
  std::vector<std::pair<uint32_t, int>> no_clears = {{256, 9}};
  for (int i = 0; i < 3900; ++i)
    no_clears.push_back({uint32_t('a' + i % 2), i < 253 ? 9 : i < 765 ? 10 : i < 1789 ? 11 : 12});
  no_clears.push_back({257, 12});

  const struct {
    const char* what;
    Bytes stream;
  } cases[] = {
      {"no magic", Stream({'V', 'O', 'R', 'M', 3, 0, 0, 0, 0x00, 0xC3, 0x11, 0x98, 0xC8, 0x08})},
      {"header only", Stream({'V', 'O', 'R', 'N', 0, 0, 0, 0})},
      {"magic only", Stream({'V', 'O', 'R', 'N'})},
      {"data code first", PackCodes({{97, 9}, {257, 9}}, 1)},
      {"end code first", PackCodes({{257, 9}}, 0)},
      {"code beyond next free", PackCodes({{256, 9}, {97, 9}, {300, 9}, {257, 9}}, 4)},
      {"dictionary code right after clear", PackCodes({{256, 9}, {258, 9}, {257, 9}}, 2)},
      {"clear after clear", PackCodes({{256, 9}, {256, 9}, {97, 9}, {257, 9}}, 1)},
      {"more content than stated", with_length(2)},
      {"less content than stated", with_length(4)},
      {"huge stated length", with_length(0xFFFFFFFF)},
      {"cut before end code", Bytes(abc.begin(), abc.end() - 2)},
      {"dictionary overflow without clear", PackCodes(no_clears, 3900)},
  };
  for (const auto& c : cases) EXPECT_FALSE(Decode(c.stream)) << c.what;
}

TEST(Vorn, MagicMismatchLeavesLengthAlone) {
  uint32_t length = 0;
  EXPECT_FALSE(Decode(Stream({'X', 'O', 'R', 'N', 3, 0, 0, 0, 0, 0}), &length));
  EXPECT_EQ(length, 0xDEADBEEFu);
}

TEST(Vorn, DamagedStreamsNeverMisbehave) {
  const Bytes input = TextLike(4000, 5);
  const Bytes stream = Encode(input);
  std::mt19937 rng(11);
  for (int round = 0; round < 3000; ++round) {
    Bytes damaged = stream;
    for (int flips = 1 + int(rng() % 4); flips > 0; --flips)
      damaged[8 + rng() % (damaged.size() - 8)] ^= uint8_t(1 << (rng() % 8));
    if (rng() % 4 == 0) damaged.resize(8 + rng() % (damaged.size() - 8));
    uint32_t length = 0;
    const auto content = Decode(damaged, &length);
    if (content) {
      EXPECT_EQ(content->size(), length);
      EXPECT_EQ(ReferenceDecode(damaged)->content, *content);
    }
  }
}

}  // namespace
