// data_sets.cpp - random bytes, English-like text and two kinds of picture.
#include "data_sets.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// xorshift64*: small, fast and the same everywhere.
struct Random {
  uint64_t state;
  // Setting the lowest bit keeps the state from being zero, a value the shifts and xors could
  // never leave. MakeText's seed 0x5EED0002 thus becomes 0x5EED0003, still different from
  // MakeRandom's.
  explicit Random(uint64_t seed) : state(seed | 1) {}
  uint64_t Next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    // The multiplication scrambles only the returned value; the stored state stays unmultiplied.
    return state * 0x2545F4914F6CDD1DULL;
  }
  // Gives 0 to n - 1 from the upper half of the draw; n must not be zero.
  uint32_t Below(uint32_t n) { return uint32_t((Next() >> 32) % n); }
};

// Common English words, most frequent first; picked with weight 1 / (rank + 2).
constexpr const char* kWords[] = {
    "the",     "of",          "and",      "to",         "a",        "in",       "is",
    "that",    "it",          "was",      "for",        "on",       "are",      "as",
    "with",    "his",         "they",     "at",         "be",       "this",     "from",
    "have",    "or",          "by",       "one",        "had",      "not",      "but",
    "what",    "all",         "were",     "when",       "we",       "there",    "can",
    "an",      "your",        "which",    "their",      "said",     "if",       "do",
    "will",    "each",        "about",    "how",        "up",       "out",      "them",
    "then",    "she",         "many",     "some",       "so",       "these",    "would",
    "other",   "into",        "has",      "more",       "her",      "two",      "like",
    "him",     "see",         "time",     "could",      "no",       "make",     "than",
    "first",   "been",        "its",      "who",        "now",      "people",   "my",
    "made",    "over",        "did",      "down",       "only",     "way",      "find",
    "use",     "may",         "water",    "long",       "little",   "very",     "after",
    "words",   "called",      "just",     "where",      "most",     "know",     "party",
    "demo",    "music",       "screen",   "invitation", "computer", "scene",    "friends",
    "weekend", "competition", "graphics", "coders",     "tracker",  "sound",    "pixel",
    "colour",  "through",     "between",  "never",      "always",   "together", "morning",
    "evening", "country",     "mountain", "river",      "letter",   "picture",  "question",
    "answer",  "station",     "machine",  "program",    "memory",   "summer",   "winter",
    "journey", "language",    "history",  "travel"};
constexpr size_t kWordCount = sizeof kWords / sizeof kWords[0];
constexpr size_t kLineWidth = 72;

std::vector<uint8_t> MakeRandom(size_t size) {
  std::vector<uint8_t> out(size);
  Random rng(0x5EED0001);
  for (size_t i = 0; i < size; i += 8) {
    const uint64_t v = rng.Next();
    // The last copy is cut to what remains: for 13 bytes, the second round starts at 8 and copies
    // 5.
    std::memcpy(out.data() + i, &v, std::min<size_t>(8, size - i));
  }
  return out;
}

std::vector<uint8_t> MakeText(size_t size) {
  std::vector<double> cumulative(kWordCount);
  double total = 0;
  // Running sums of the weights: 0.5, 0.833, 1.083 and so on. They rise steadily, which the binary
  // search in pick needs, and total ends equal to the last one.
  for (size_t i = 0; i < kWordCount; ++i) cumulative[i] = total += 1.0 / double(i + 2);
  Random rng(0x5EED0002);
  auto pick = [&] {
    // The top 53 bits fit a double exactly, giving a fraction from 0 up to but not including 1,
    // scaled to the sum of weights.
    const double r = double(rng.Next() >> 11) / double(1ULL << 53) * total;
    size_t lo = 0, hi = kWordCount - 1;
    // Finds the first word whose running sum reaches r. With r = 0.6, 0.5 is too small and 0.833
    // is enough, so the result is index 1, "of". Starting hi at the last index keeps the result
    // inside the table.
    while (lo < hi) {
      const size_t mid = (lo + hi) / 2;
      if (cumulative[mid] < r)
        lo = mid + 1;
      else
        hi = mid;
    }
    return std::string(kWords[lo]);
  };

  std::string text;
  text.reserve(size + 128);
  size_t column = 0;
  while (text.size() < size) {
    // A sentence has 4 to 17 words. Every draw advances the one generator, so adding, dropping or
    // reordering draws changes all the text after it.
    const uint32_t words = 4 + rng.Below(14);
    for (uint32_t w = 0; w < words; ++w) {
      std::string word = pick();
      // Relies on every entry of kWords starting with a lowercase letter.
      if (w == 0) word[0] = char(word[0] - 'a' + 'A');
      if (w + 1 == words)
        word += rng.Below(8) == 0 ? "?" : ".";
      else if (rng.Below(10) == 0)
        word += ",";
      // The 1 is the space before the word, and punctuation is already attached. At column 66 a
      // 5-character word fills the line to exactly 72; a 6-character one starts a new line.
      if (column + 1 + word.size() > kLineWidth) {
        text += '\n';
        column = 0;
      } else if (column > 0) {
        text += ' ';
        ++column;
      }
      text += word;
      column += word.size();
    }
    if (rng.Below(6) == 0) {  // a paragraph ends
      text += "\n\n";
      column = 0;
    }
  }
  // The last sentence usually overshoots, so the text is cut to the exact size, perhaps in the
  // middle of a word.
  text.resize(size);
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Regular files only (the licence folder's short names are links to the same
// texts), sorted by path so that the order never depends on the file system.
std::vector<std::filesystem::path> SortedFiles(const std::filesystem::path& dir,
                                               const char* only_named = nullptr) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  // With an error code passed in, a directory that cannot be opened gives an empty list instead of
  // an exception.
  std::error_code ec;
  if (only_named) {
    for (const auto& sub : fs::directory_iterator(dir, ec)) {
      const fs::path file = sub.path() / only_named;
      // symlink_status looks at the link itself, so a linked file is left out; a subdirectory
      // without the file fails the test too.
      if (fs::is_regular_file(fs::symlink_status(file, ec))) files.push_back(file);
    }
  } else {
    // is_regular_file follows links, hence the separate is_symlink test.
    for (const auto& entry : fs::directory_iterator(dir, ec))
      if (entry.is_regular_file(ec) && !entry.is_symlink(ec)) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<uint8_t> MakeDocText(size_t size) {
  std::vector<std::filesystem::path> files = SortedFiles("/usr/share/common-licenses");
  // Appended after the licences rather than sorted in with them, so the licence texts come first.
  for (const auto& file : SortedFiles("/usr/share/doc", "copyright")) files.push_back(file);
  std::vector<uint8_t> out;
  for (const auto& file : files) {
    if (out.size() >= size) break;
    std::ifstream in(file, std::ios::binary);
    out.insert(out.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Only a surplus is cut. With too little text the result stays shorter than size, and it is
  // empty when no file was found.
  if (out.size() > size) out.resize(size);
  return out;
}

std::vector<uint8_t> PixelBytes(const std::vector<uint32_t>& pixels, size_t size) {
  // The buffer starts zeroed, so bytes beyond the last whole pixel have a defined value.
  std::vector<uint8_t> out(size);
  std::memcpy(out.data(), pixels.data(), std::min(size, pixels.size() * 4));
  return out;
}

// A picture of exactly 'size' bytes at most: 1024 pixels wide, as many rows as fit.
int32_t RowsFor(size_t size) { return int32_t((size / 4 + 1023) / 1024); }

// Limits the value before converting, because turning a negative double into an unsigned integer
// is undefined. Fractions are dropped: 254.9 gives 254.
uint32_t Clamp8(double v) { return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); }

}  // namespace

// The names become part of the benchmark names and of the file names zemlo-bench-data writes, so
// renaming a set changes both.
const char* DataSetName(DataSet set) {
  switch (set) {
    case DataSet::kRandom:
      return "random";
    case DataSet::kText:
      return "text";
    case DataSet::kSmooth:
      return "smooth";
    case DataSet::kPlasma:
      return "plasma";
    case DataSet::kDocText:
      return "doctext";
  }
  return "?";
}

std::vector<uint8_t> MakeDataSet(DataSet set, size_t size) {
  switch (set) {
    case DataSet::kRandom:
      return MakeRandom(size);
    case DataSet::kText:
      return MakeText(size);
    case DataSet::kSmooth:
      // RowsFor rounds up to whole rows and PixelBytes trims the surplus. At 4 MiB, 1048576 pixels
      // make exactly 1024 rows.
      return PixelBytes(MakeSmoothPicture(1024, RowsFor(size), 7), size);
    case DataSet::kPlasma:
      return PixelBytes(MakePlasmaPicture(1024, RowsFor(size)), size);
    case DataSet::kDocText:
      return MakeDocText(size);
  }
  return {};
}

std::vector<uint32_t> MakeSmoothPicture(int32_t width, int32_t height, uint32_t seed) {
  std::vector<uint32_t> px(size_t(width) * size_t(height));
  Random rng(0x5EED0100 + seed);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const double u = double(x) / width, v = double(y) / height;
      // One draw from -2 to 2 per pixel, shared by the three channels.
      const int noise = int(rng.Below(5)) - 2;
      const uint32_t r = Clamp8(40 + 180 * u + noise);
      const uint32_t g = Clamp8(60 + 150 * v * (1 - u) + noise);
      const uint32_t b = Clamp8(200 - 120 * v + 30 * u * v + noise);
      px[size_t(y) * size_t(width) + size_t(x)] = r << 16 | g << 8 | b;
    }
  }
  return px;
}

std::vector<uint32_t> MakePlasmaPicture(int32_t width, int32_t height, double phase) {
  std::vector<uint32_t> px(size_t(width) * size_t(height));
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const double fx = x / 37.0, fy = y / 29.0;
      // Four sines, so v stays between -4 and 4. The phase shifts the first three; the last,
      // circular around the top left corner, stays put.
      const double v = std::sin(fx + phase) + std::sin(fy * 1.3 - phase) +
                       std::sin((fx + fy) * 0.7 + phase * 0.5) +
                       std::sin(std::sqrt(fx * fx + fy * fy) * 1.1);
      // The channels follow the same wave a third of a turn apart. The first pixel at phase 0 has
      // v = 0, giving red 128, green 238 and blue 18.
      const uint32_t r = Clamp8(128 + 127 * std::sin(v * 3.14159));
      const uint32_t g = Clamp8(128 + 127 * std::sin(v * 3.14159 + 2.094));
      const uint32_t b = Clamp8(128 + 127 * std::sin(v * 3.14159 + 4.188));
      px[size_t(y) * size_t(width) + size_t(x)] = r << 16 | g << 8 | b;
    }
  }
  return px;
}
