// vorn_encode.cpp - VornEncode: greedy LZW into a VORN stream.
//
// The current match W is kept as its code. Every dictionary string is a
// prefix code plus one byte, so "is W + b in the dictionary" is one load from
// a direct child table indexed by b << 12 | (code of W): 256 x 4096 entries of
// 16 bits, no hashing and no probing. An entry holds the child's code, or 0
// when there is none (code 0 is a literal, never a child). A dictionary reset
// clears just the entries that generation filled, so the table stays clean
// between calls and is kept for the thread's life; pages it never uses are
// never touched.
//
// The stream depends only on which strings the dictionary holds, so any exact
// look-up gives the same bytes. The loop has no data-dependent branch: each
// byte loads both possible next entries (the match goes on, or starts again at
// this byte) before it knows which one it needs, so that only a run of matched
// codes waits on memory, and it writes, enters and counts whether or not the
// match ended, with masks. Rare events (a wider code, a reset, a long string)
// leave the loop, so that it keeps its state in registers.
#include <algorithm>
#include <array>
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
constexpr uint32_t kCodeMask = 0x0FFF;

// 12-bit codes with their bits reversed: written from the top of a word down,
// they come out in the stream's bit order.
inline constexpr std::array<uint16_t, 4096> kReversedCodes = [] {
  std::array<uint16_t, 4096> table{};
  for (uint32_t c = 0; c < 4096; ++c)
    table[c] = uint16_t(kReversedBits[c & 0xFF] << 4 | kReversedBits[c >> 8] >> 4);
  return table;
}();

// The encoder's dictionary: the strings live only as (prefix code, byte) pairs.
struct Dictionary {
  uint16_t child[256 * kVornDictionarySize];  // (byte << 12 | prefix) -> child code, 0 = none
  uint32_t key[kVornDictionarySize];          // the child index each code was entered under
  uint16_t length[kVornDictionarySize];       // string length, held at kVornLongString
  uint16_t reversed[kVornDictionarySize];     // kReversedCodes, beside the other tables
  uint32_t next_free;
  uint32_t width;
  uint32_t limit;  // next free code at which the width or the dictionary changes

  void Start() {
    next_free = kVornFirstFreeCode;
    width = kVornMinWidth;
    limit = 512;
  }

  // Empties the child table of this generation's entries.
  void Clear() {
    for (uint32_t c = kVornFirstFreeCode; c < next_free; ++c) child[key[c]] = 0;
  }
};

struct DictionaryRelease {
  void operator()(Dictionary* d) const noexcept { std::free(d); }
};

// Zeroed once (calloc: fresh pages, touched only where used) and reused by
// every call on the thread; each call leaves the child table clean again.
Dictionary* ThreadDictionary() {
  thread_local std::unique_ptr<Dictionary, DictionaryRelease> dictionary;
  if (!dictionary) {
    dictionary.reset(static_cast<Dictionary*>(std::calloc(1, sizeof(Dictionary))));
    if (dictionary) {
      for (uint32_t k = 0; k < 256; ++k) dictionary->length[k] = 1;
      std::memcpy(dictionary->reversed, kReversedCodes.data(), sizeof dictionary->reversed);
    }
  }
  return dictionary.get();
}

// Writes codes into a 64-bit word from the top down and stores it by whole
// 32-bit words. Each Put stores a word whether or not it is full, so the
// output needs 4 bytes of slack past the last byte of the stream.
struct CodeWriter {
  uint8_t* out;     // where the next whole word goes
  uint64_t bits;    // pending bits, the first at bit 63
  uint32_t count;   // pending bits, below 32 between calls

  void Put(uint32_t code, uint32_t width) {
    bits |= uint64_t(kReversedCodes[code & kCodeMask]) << 52 >> count;
    count += width;
    StoreBe32(out, uint32_t(bits >> 32));
    if (count >= 32) {
      out += 4;
      bits <<= 32;
      count -= 32;
    }
  }

  static void StoreBe32(uint8_t* p, uint32_t v) {
    v = __builtin_bswap32(v);
    std::memcpy(p, &v, 4);
  }

  // Returns the end of the stream: the byte holding the bit after the last
  // code always belongs to it.
  uint8_t* Finish() {
    StoreBe32(out, uint32_t(bits >> 32));
    return out + count / 8 + 1;
  }
};

struct Encoder {
  Dictionary& d;
  CodeWriter writer;

  // After next_free went up to limit: widen, or write a ClearCode and start over.
  void Grow() {
    if (d.next_free == kEncoderResetCode) {
      writer.Put(kVornClearCode, d.width);
      d.Clear();
      d.Start();
    } else {
      ++d.width;
      d.limit = d.limit == 2048 ? kEncoderResetCode : d.limit * 2;
    }
  }

  // Writes w and enters w + b as the next free code (for the last byte).
  void Miss(uint32_t w, uint8_t b) {
    writer.Put(w, d.width);
    const uint32_t k = uint32_t(b) << 12 | w;
    d.child[k] = uint16_t(d.next_free);
    d.key[d.next_free] = k;
    d.length[d.next_free] = uint16_t(d.length[w] + (d.length[w] < kVornLongString));
    if (++d.next_free == d.limit) Grow();
  }
};

void Aiee() { LogText(LogLevel::Trace, "Aiee\n"); }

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
// the end code, the closing byte and the writer's 4 bytes of slack.
size_t StreamBound(uint32_t n) { return kVornHeaderSize + size_t(n) * 2 + 24; }

OwnedBuffer Shrink(OwnedBuffer buffer, size_t length) {
  void* smaller = std::realloc(buffer.get(), length);
  if (!smaller) return buffer;
  buffer.release();
  return OwnedBuffer(static_cast<uint8_t*>(smaller));
}

// Picks a or b by whether the entry is 0, without a branch: the choice feeds
// the next load, and a mispredicted match end costs more than the whole step.
inline void SelectOnMiss(uint32_t entry, uint32_t& value, uint32_t on_miss, uint32_t& next,
                         uint32_t next_on_miss) {
#if defined(__x86_64__) && defined(__GNUC__)
  asm("testl %2, %2\n\t"
      "cmovzl %3, %0\n\t"
      "cmovzl %4, %1"
      : "+&r"(value), "+&r"(next)
      : "r"(entry), "r"(on_miss), "r"(next_on_miss)
      : "cc");
#else
  if (entry == 0) {
    value = on_miss;
    next = next_on_miss;
  }
#endif
}

// Codes bytes j, j + 1, ... up to stop - 1, each with a byte after it, and
// returns the index after the last one done. It stops early after a byte that
// brought the next free code to the limit or made a match of a long string;
// the caller handles that and comes back. On entry and exit, e is the child
// entry of (w, data[j]) as far as this loop knows. Kept out of line, with the
// fewest live values, so that they all stay in registers.
__attribute__((noinline)) uint32_t EncodeRun(Dictionary* const d, CodeWriter& writer,
                                             const uint8_t* data, uint32_t j, uint32_t stop,
                                             uint32_t& w_io, uint32_t& e_io) {
  const uint8_t* const end = data + stop;
  intptr_t i = intptr_t(j) - intptr_t(stop);  // counts up to 0
  uint32_t w = w_io, e = e_io;
  uint32_t next_free = d->next_free;
  uint8_t* out = writer.out;
  uint64_t bits = writer.bits;
  uint32_t count = writer.count;
  uint32_t w_length = d->length[w];
  while (i < 0) {
    const uint32_t b = end[i];
    const uint32_t hit = 0 - uint32_t(e != 0);  // all ones on a hit
    // On a miss: write W and enter W + b. On a hit the stores put back what is
    // there or fill the unused slot of the next free code.
    bits |= uint64_t(d->reversed[w] & ~hit) << 52 >> count;
    count += d->width & ~hit;
    CodeWriter::StoreBe32(out, uint32_t(bits >> 32));
    const uint32_t full = count >> 5;
    out += 4 * full;
    bits <<= 32 * full;
    count &= 31;
    const uint32_t k = b << 12 | w;
    d->child[k] = uint16_t((e & hit) | (next_free & ~hit));
    d->key[next_free] = k;
    d->length[next_free] = uint16_t(w_length + (w_length < kVornLongString));
    next_free += 1 + hit;
    // Both possible next entries, loaded before the choice between them.
    const uint16_t* const row = d->child + (uint32_t(end[i + 1]) << 12);
    uint32_t next_e = row[e];
    w = e;
    SelectOnMiss(e, w, b, next_e, row[b]);
    e = next_e;
    w_length = d->length[w];
    ++i;
    if (__builtin_expect((next_free == d->limit) | (w_length >= kVornLongString), 0)) break;
  }
  w_io = w;
  e_io = e;
  d->next_free = next_free;
  writer.out = out;
  writer.bits = bits;
  writer.count = count;
  return uint32_t(intptr_t(stop) + i);
}

}  // namespace

OwnedBuffer VornEncode(const uint8_t* data, uint32_t n, size_t& stream_length) {
  Dictionary* const d = ThreadDictionary();
  if (!d) return nullptr;
  OwnedBuffer out = AllocateBuffer(StreamBound(n));
  if (!out) return nullptr;
  std::memcpy(out.get(), kVornMagic, 4);
  PutLe32(out.get() + 4, n);

  d->Start();
  Encoder enc{*d, CodeWriter{out.get() + kVornHeaderSize, 0, 0}};
  enc.writer.Put(kVornClearCode, d->width);

  if (n > 0) {
    Progress progress(n);
    progress.Step(1);
    uint32_t w = data[0];
    if (n > 1) {
      uint32_t e = d->child[uint32_t(data[1]) << 12 | w];
      const uint32_t last = n - 1;
      uint32_t j = 1;
      while (j < last) {
        progress.Step(uint64_t(j) + 1);  // the dot comes before byte j
        const uint32_t stop = uint32_t(std::min<uint64_t>(last, progress.next_mark - 1));
        while (j < stop) {
          j = EncodeRun(d, enc.writer, data, j, stop, w, e);
          if (d->next_free == d->limit) {
            enc.Grow();
            e = d->child[uint32_t(data[j]) << 12 | w];  // the loop's load predates a reset
          } else if (d->length[w] >= kVornLongString) {
            Aiee();
          }
        }
      }
      // The last byte has no byte after it.
      progress.Step(n);
      if (e != 0) {
        w = e;
        if (d->length[w] >= kVornLongString) Aiee();
      } else {
        enc.Miss(w, data[last]);
        w = data[last];
      }
    }
    enc.writer.Put(w, d->width);
  }
  enc.writer.Put(kVornEndCode, d->width);
  const size_t length = size_t(enc.writer.Finish() - out.get());
  d->Clear();  // leaves the child table clean for the next call

  stream_length = length;
  return Shrink(std::move(out), length);
}
