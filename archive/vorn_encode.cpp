// vorn_encode.cpp - VornEncode: greedy LZW into a VORN stream.
//
// The current match W is kept as its code. Every dictionary string is a
// prefix code plus one byte, so "is W + b in the dictionary" is one look-up of
// the pair (code of W, b) in a small hash table. The stream depends only on
// which strings the dictionary holds, so any exact look-up gives the same bytes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "byte_order.h"
#include "log.h"
#include "vorn.h"
#include "vorn_bits.h"

namespace {

constexpr uint32_t kEncoderResetCode = 4094;  // next free code that forces a ClearCode
constexpr int kHashBits = 14;
constexpr uint32_t kHashSize = 1u << kHashBits;
constexpr uint32_t kEmptySlot = 0xFFFFFFFF;

// Pairs (prefix code, byte) -> code, packed as key << 12 | code.
struct PairTable {
  uint32_t slots[kHashSize];

  void Clear() { std::memset(slots, 0xFF, sizeof slots); }

  static uint32_t Home(uint32_t key) { return (key * 2654435761u) >> (32 - kHashBits); }

  int32_t Find(uint32_t prefix, uint8_t byte) const {
    const uint32_t key = prefix << 8 | byte;
    for (uint32_t i = Home(key);; i = (i + 1) & (kHashSize - 1)) {
      const uint32_t slot = slots[i];
      if (slot == kEmptySlot) return -1;
      if (slot >> 12 == key) return int32_t(slot & 0xFFF);
    }
  }

  void Insert(uint32_t prefix, uint8_t byte, uint32_t code) {
    const uint32_t key = prefix << 8 | byte;
    uint32_t i = Home(key);
    while (slots[i] != kEmptySlot) i = (i + 1) & (kHashSize - 1);
    slots[i] = key << 12 | code;
  }
};

// Writes codes least significant bit first into bit-reversed bytes.
struct CodeWriter {
  uint8_t* out;
  size_t pos = kVornHeaderSize;
  uint64_t bits = 0;
  int count = 0;

  void Write(uint32_t code, int width) {
    bits |= uint64_t(code) << count;
    count += width;
    while (count >= 8) {
      out[pos++] = kReversedBits[bits & 0xFF];
      bits >>= 8;
      count -= 8;
    }
  }

  // The byte holding the bit after the last code always belongs to the stream.
  size_t Finish() {
    out[pos++] = kReversedBits[bits & 0xFF];
    return pos;
  }
};

struct Encoder {
  PairTable pairs;
  uint32_t length[kVornDictionarySize];  // string length of each code
  uint32_t next_free;
  int width;
  CodeWriter writer;

  void Reset() {
    pairs.Clear();
    next_free = kVornFirstFreeCode;
    width = kVornMinWidth;
  }

  void Enter(uint32_t prefix, uint8_t byte) {
    pairs.Insert(prefix, byte, next_free);
    length[next_free] = length[prefix] + 1;
    ++next_free;
    if (next_free == 512 || next_free == 1024 || next_free == 2048) ++width;
    if (next_free == kEncoderResetCode) {
      writer.Write(kVornClearCode, width);
      Reset();
    }
  }
};

// Prints one dot each time ((j + 1) * 10) / n goes up, without dividing per byte.
struct Progress {
  uint64_t n;
  uint64_t last = 0;
  uint64_t next_mark = 0;  // the first j + 1 at which the value goes up

  explicit Progress(uint64_t total) : n(total) { Aim(); }
  void Aim() { next_mark = ((last + 1) * n + 9) / 10; }
  void Step(uint64_t done) {
    if (done < next_mark) return;
    last = done * 10 / n;
    LogText(LogLevel::Trace, ".");
    Aim();
  }
};

// Worst case: a 12-bit code per input byte, the clear codes, the last match,
// the end code and the closing byte.
size_t StreamBound(uint32_t n) { return kVornHeaderSize + size_t(n) * 2 + 16; }

OwnedBuffer Shrink(OwnedBuffer buffer, size_t length) {
  void* smaller = std::realloc(buffer.get(), length);
  if (!smaller) return buffer;
  buffer.release();
  return OwnedBuffer(static_cast<uint8_t*>(smaller));
}

}  // namespace

OwnedBuffer VornEncode(const uint8_t* data, uint32_t n, size_t& stream_length) {
  const size_t bound = StreamBound(n);
  OwnedBuffer out = AllocateBuffer(bound);
  if (!out) return nullptr;
  std::memcpy(out.get(), kVornMagic, 4);
  PutLe32(out.get() + 4, n);

  auto enc = std::make_unique<Encoder>();  // 80 KiB of tables, off the caller's stack
  enc->writer.out = out.get();
  for (uint32_t k = 0; k < 256; ++k) enc->length[k] = 1;
  enc->Reset();
  enc->writer.Write(kVornClearCode, enc->width);

  if (n > 0) {
    Progress progress(n);
    uint32_t w = data[0];
    progress.Step(1);
    for (uint32_t j = 1; j < n; ++j) {
      const uint8_t b = data[j];
      progress.Step(uint64_t(j) + 1);
      const int32_t found = enc->pairs.Find(w, b);
      if (found >= 0) {
        w = uint32_t(found);
        if (enc->length[w] >= kVornLongString) LogText(LogLevel::Trace, "Aiee\n");
      } else {
        enc->writer.Write(w, enc->width);
        enc->Enter(w, b);
        w = b;
      }
    }
    enc->writer.Write(w, enc->width);
  }
  enc->writer.Write(kVornEndCode, enc->width);
  const size_t length = enc->writer.Finish();

  stream_length = length;
  return Shrink(std::move(out), length);
}
