// test_support.cpp - scratch directories, file helpers, hand-made archives.
#include "test_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

using namespace zemlo99;

void ScratchDir::SetUp() {
  // mkdtemp writes the final name over the X's, so this has to be a writable array. On failure the
  // assertion returns with dir_ still empty, and the destructor then removes nothing.
  char pattern[] = "/tmp/archive_test_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dir_ = std::string(pattern) + "/";
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // The error_code overload reports file system errors without throwing, which matters inside a
  // destructor.
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}

Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes RandomBytes(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  Bytes out(n);
  for (auto& b : out) b = uint8_t(rng());
  return out;
}

Bytes TextLike(size_t n, uint32_t seed) {
  static const char* const kWords[] = {
      "the",  "archive", "of", "intro", "and",   "frame", "colour", "a",  "music", "party",
      "demo", "scene",   "to", "with",  "ZEMLO", "99",    "is",     "in", "box",   "scroll"};
  std::mt19937 rng(seed);
  Bytes out;
  while (out.size() < n) {
    const char* word = kWords[rng() % std::size(kWords)];
    out.insert(out.end(), word, word + std::strlen(word));
    out.push_back(rng() % 12 == 0 ? '\n' : ' ');
  }
  out.resize(n);
  return out;
}

std::vector<std::string> RealFiles() {
  std::vector<std::string> files = {std::string(ARCHIVE_TEST_SOURCE_DIR) + "/vorn_reference.cpp",
                                    std::string(ARCHIVE_TEST_SOURCE_DIR) + "/test_support.cpp"};
  for (const char* path : {"/usr/share/common-licenses/GPL-3", "/bin/sh"})
    if (access(path, R_OK) == 0) files.push_back(path);
  return files;
}

// Stores the low byte first. The four bytes from at onwards must already exist, as nothing grows
// here.
static void Put32(Bytes& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (8 * i));
}

Bytes ArchiveHeaderBytes(int32_t count, uint32_t version) {
  Bytes h(64, 0);
  std::memcpy(h.data(), "[KISTEL]", 8);
  Put32(h, 8, version);
  Put32(h, 12, 0x030207D1);  // 3 March 2001
  Put32(h, 16, 0x030207D1);
  Put32(h, 20, uint32_t(count));
  return h;
}

Bytes EntryBytes(const RawEntry& e) {
  // 64 fixed bytes plus one zero byte after the name and one after extra. A name of 5, no extra
  // and 3 data bytes make 74.
  const size_t size = 66 + e.name.size() + e.extra.size() + e.data.size();
  Bytes out(size, 0);
  // A value from 0 up is written as given, right or wrong; the 64-bit field leaves room for every
  // 32-bit size besides the -1.
  Put32(out, 0, e.entry_size >= 0 ? uint32_t(e.entry_size) : uint32_t(size));
  Put32(out, 4, e.original);
  // The stored size is the true one, while original comes from the caller, so an entry can claim
  // 20 bytes and hold 3.
  Put32(out, 8, uint32_t(e.data.size()));
  Put32(out, 12, e.flags);
  // The + 1 steps over a terminator that the zero fill has already put there.
  auto at = std::copy(e.name.begin(), e.name.end(), out.begin() + 64) + 1;
  at = std::copy(e.extra.begin(), e.extra.end(), at) + 1;
  std::copy(e.data.begin(), e.data.end(), at);
  return out;
}

Bytes ArchiveBytes(const std::vector<RawEntry>& entries) {
  Bytes out = ArchiveHeaderBytes(int32_t(entries.size()));
  for (const RawEntry& e : entries) {
    const Bytes bytes = EntryBytes(e);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

static void CollectLog(LogLevel level, const char* text, size_t length, void* user) {
  static_cast<std::vector<LogCall>*>(user)->push_back({level, std::string(text, length)});
}

// While f runs, the hook appends to the local vector. Captures do not nest: an inner one clears
// the hook when it ends, and the outer one gets nothing more.
std::vector<LogCall> CaptureLogCalls(const std::function<void()>& f) {
  std::vector<LogCall> calls;
  SetLogHook(CollectLog, &calls);
  f();
  SetLogHook(nullptr, nullptr);
  return calls;
}

std::vector<std::string> LogTexts(const std::vector<LogCall>& calls) {
  std::vector<std::string> texts;
  for (const LogCall& call : calls)
    texts.push_back(call.level == LogLevel::Trace ? call.text : "<error> " + call.text);
  return texts;
}

std::string CaptureLog(const std::function<void()>& f) {
  std::string text;
  for (const LogCall& call : CaptureLogCalls(f)) text += call.text;
  return text;
}

void DiscardLog() {
  SetLogHook([](LogLevel, const char*, size_t, void*) {}, nullptr);
}
