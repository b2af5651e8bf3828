// vorn_encode.cpp - VornEncode: greedy LZW into a VORN stream.
//
// The current match W is kept as its code. Every dictionary string is a
// prefix code plus one byte, so "is W + b in the dictionary" is one load from
// a direct child table indexed by b << 12 | (code of W): 256 x 4096 entries of
// 16 bits, no hashing and no probing. An entry holds the child's code, or 0
// when there is none (code 0 is a literal, never a child). A dictionary reset
// clears just the entries that generation filled, so the table stays clean
// between calls; it is made once per thread (2 MiB, kept for the thread's
// life) on memory that is zero when fresh, so nothing ever clears it whole.
//
// The stream depends only on which strings the dictionary holds, so any exact
// look-up gives the same bytes. The byte loop has no data-dependent branch:
// each byte loads both possible next entries (the match goes on, or starts
// again at this byte) before it knows which one it needs, so that only a run
// of matched codes waits on memory; it lists W and enters W + b whether or not
// the match ended, and one compare's carry decides whether they count. The
// listed codes, all of one width, are packed into bits after the loop. Rare
// events (a wider code, a reset, a long match) leave the loop, so that it
// keeps its state in registers.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "byte_order.h"
#include "log.h"
#include "vorn.h"
#include "vorn_bits.h"

using namespace zemlo99;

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
  uint16_t* child;  // (byte << 12 | prefix) -> child code, 0 = none
  // The child index each code was entered under: byte << 12 | prefix, so its
  // low 12 bits are also the code written just before that code was entered.
  uint32_t key[kVornDictionarySize];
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

// The child table: 256 x 4096 entries of 16 bits, exactly one 2 MiB huge page
// where the system gives one: every byte's load lands in a different part of
// it, and with 4 KiB pages most of those loads would also miss the TLB. Fresh
// anonymous memory is zero, so nothing clears it, and until the first call
// uses it no page is touched.
constexpr size_t kChildTableSize = 256 * kVornDictionarySize * sizeof(uint16_t);
static_assert(kChildTableSize == kHugePageSize);

#if defined(__linux__)
uint16_t* MapChildTable() {
  const size_t span = kChildTableSize + kHugePageSize;  // room to align
  void* map = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) return nullptr;
  const uintptr_t start = uintptr_t(map);
  const uintptr_t aligned = (start + kHugePageSize - 1) & ~uintptr_t(kHugePageSize - 1);
  if (aligned > start) munmap(map, aligned - start);
  const uintptr_t tail = aligned + kChildTableSize;
  if (start + span > tail) munmap(reinterpret_cast<void*>(tail), start + span - tail);
  madvise(reinterpret_cast<void*>(aligned), kChildTableSize, MADV_HUGEPAGE);  // a hint
  return reinterpret_cast<uint16_t*>(aligned);
}

void UnmapChildTable(uint16_t* child) { munmap(child, kChildTableSize); }
#else
// Elsewhere a zeroed heap block does the same job, without the huge page.
uint16_t* MapChildTable() {
  return new (std::nothrow) uint16_t[kChildTableSize / sizeof(uint16_t)]();
}

void UnmapChildTable(uint16_t* child) { delete[] child; }
#endif

struct DictionaryRelease {
  void operator()(Dictionary* d) const noexcept {
    UnmapChildTable(d->child);
    delete d;
  }
};

// Made once per thread and reused by every call on it; each call leaves the
// child table clean again.
Dictionary* ThreadDictionary() {
  thread_local std::unique_ptr<Dictionary, DictionaryRelease> dictionary;
  if (!dictionary) {
    uint16_t* child = MapChildTable();
    if (!child) return nullptr;
    dictionary.reset(new Dictionary{child, {}, 0, 0, 0});
  }
  return dictionary.get();
}

// Writes codes into a 64-bit word from the top down and stores it by whole
// 32-bit words. Each Put stores a word whether or not it is full, so the
// output needs 4 bytes of slack past the last byte of the stream.
struct CodeWriter {
  uint8_t* out;    // where the next whole word goes
  uint64_t bits;   // pending bits, the first at bit 63
  uint32_t count;  // pending bits, below 32 between calls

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

  // Codes of one width: the low 12 bits of each of n keys.
  void PutAll(const uint32_t* codes, uint32_t n, uint32_t width) {
    uint8_t* o = out;
    uint64_t b = bits;
    uint32_t c = count;
    for (uint32_t i = 0; i < n; ++i) {
      b |= uint64_t(kReversedCodes[codes[i] & kCodeMask]) << 52 >> c;
      c += width;
      StoreBe32(o, uint32_t(b >> 32));
      const uint32_t full = c >> 5;
      o += 4 * full;
      b <<= 32 * full;
      c &= 31;
    }
    out = o;
    bits = b;
    count = c;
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

// The match state carried from one call of the byte loop to the next.
struct Match {
  uint32_t w;       // code of the current match W
  uint32_t e;       // child entry of (W, next byte): its code, or 0
  uint32_t length;  // length of W
};

// The two choices of a byte, without a branch: they feed the next load, and a
// mispredicted match end costs more than the whole step. e == 0 is a miss.
//   EnteredOnMiss: the child entry of (W, b) after the byte: e, or next_free.
//   StepOnMiss: w = miss ? b : e, e = miss ? on_miss : on_hit,
//     length = miss ? 1 : length + 1, next_free += miss.
#if defined(__x86_64__) && defined(__GNUC__)
inline uint32_t EnteredOnMiss(uint32_t e, uint32_t next_free) {
  uint32_t entered = e;
  asm("cmpl $1, %[e]\n\t"
      "cmovbl %[next_free], %[entered]"
      : [entered] "+r"(entered)
      : [e] "r"(e), [next_free] "r"(next_free)
      : "cc");
  return entered;
}

inline void StepOnMiss(uint32_t b, uint32_t on_hit, uint32_t on_miss, uint32_t& w, uint32_t& e,
                       uint32_t& length, uint32_t& next_free) {
  uint32_t next_w = e, next_length = length + 1;
  const uint32_t one = 1;
  asm("cmpl $1, %[e]\n\t"  // carry set on a miss
      "cmovbl %[b], %[w]\n\t"
      "cmovbl %[on_miss], %[on_hit]\n\t"
      "cmovbl %[one], %[length]\n\t"
      "adcl $0, %[next_free]"
      : [w] "+&r"(next_w), [on_hit] "+&r"(on_hit), [length] "+&r"(next_length),
        [next_free] "+&r"(next_free)
      : [e] "r"(e), [b] "r"(b), [on_miss] "r"(on_miss), [one] "r"(one)
      : "cc");
  w = next_w;
  e = on_hit;
  length = next_length;
}
#else
inline uint32_t EnteredOnMiss(uint32_t e, uint32_t next_free) { return e ? e : next_free; }

inline void StepOnMiss(uint32_t b, uint32_t on_hit, uint32_t on_miss, uint32_t& w, uint32_t& e,
                       uint32_t& length, uint32_t& next_free) {
  const bool miss = e == 0;
  w = miss ? b : e;
  e = miss ? on_miss : on_hit;
  length = miss ? 1 : length + 1;
  next_free += miss;
}
#endif

// Codes bytes j, j + 1, ... up to stop - 1, each with a byte after it: each
// code it writes is listed in d->key under the code number it enters, and it
// returns the index after the last byte done. It stops early after a byte
// that brought the next free code to the limit or made a match of
// kVornLongString bytes or more; the caller handles that and comes back. The
// entry m.e is as this loop loaded it, before any reset. Kept out of line, with
// the fewest live values, so that they all stay in registers.
__attribute__((noinline)) uint32_t EncodeRun(Dictionary* const d, const uint8_t* data, uint32_t j,
                                             uint32_t stop, Match& m) {
  const uint8_t* const end = data + stop;
  intptr_t i = intptr_t(j) - intptr_t(stop);  // counts up to 0
  uint32_t w = m.w, e = m.e, length = m.length;
  const uint32_t limit = d->limit;
  uint32_t next_free = d->next_free;
  uint16_t* const child = d->child;
  while (i < 0) {
    const uint32_t b = end[i];
    // On a miss: enter W + b, which lists W too. On a hit the same stores put
    // back what is there or fill a slot that the next miss fills again. The child
    // store comes before the loads: the next pair may be the one just entered.
    const uint32_t k = b << 12 | w;
    child[k] = uint16_t(EnteredOnMiss(e, next_free));
    d->key[next_free] = k;
    // Both possible next entries, loaded before the choice between them.
    const uint16_t* const row = child + (uint32_t(end[i + 1]) << 12);
    StepOnMiss(b, row[e], row[b], w, e, length, next_free);
    ++i;
    if (__builtin_expect(next_free == limit, 0)) break;
    if (__builtin_expect(length >= kVornLongString, 0)) break;
  }
  m = Match{w, e, length};
  d->next_free = next_free;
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
    Match m{data[0], 0, 1};
    if (n > 1) {
      m.e = d->child[uint32_t(data[1]) << 12 | m.w];
      const uint32_t last = n - 1;
      uint32_t j = 1;
      while (j < last) {
        progress.Step(uint64_t(j) + 1);  // the dot comes before byte j
        const uint32_t stop = uint32_t(std::min<uint64_t>(last, progress.next_mark - 1));
        while (j < stop) {
          const uint32_t first_free = d->next_free;
          j = EncodeRun(d, data, j, stop, m);
          enc.writer.PutAll(d->key + first_free, d->next_free - first_free, d->width);
          if (d->next_free == d->limit) {
            enc.Grow();
            m.e = d->child[uint32_t(data[j]) << 12 | m.w];  // the loop's load predates a reset
          } else if (m.length >= kVornLongString) {
            Aiee();
          }
        }
      }
      // The last byte has no byte after it.
      progress.Step(n);
      if (m.e != 0) {
        m.w = m.e;
        if (++m.length >= kVornLongString) Aiee();
      } else {
        enc.Miss(m.w, data[last]);
        m.w = data[last];
      }
    }
    enc.writer.Put(m.w, d->width);
  }
  enc.writer.Put(kVornEndCode, d->width);
  const size_t length = size_t(enc.writer.Finish() - out.get());
  d->Clear();  // leaves the child table clean for the next call

  stream_length = length;
  return Shrink(std::move(out), length);
}
