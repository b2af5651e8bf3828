// vorn_decode.cpp - VornDecode: a VORN stream back to its content.
//
// A dictionary string is always a piece of the output already written: the
// previous code's output plus the byte after it. So the dictionary keeps each
// code as a (start, length) piece and strings are copied out of the output
// itself; literal codes are pieces of a table of all byte values, so that
// every code takes the same path.
#include <array>
#include <cstring>
#include <memory>

#include "byte_order.h"
#include "vorn.h"
#include "vorn_bits.h"

using namespace zemlo99;

namespace {

// Each byte's bits reversed, eight bytes at once: the stream read least
// significant bit first.
inline uint64_t ReverseBitsInBytes(uint64_t x) {
  x = (x >> 1 & 0x5555555555555555ULL) | (x & 0x5555555555555555ULL) << 1;
  x = (x >> 2 & 0x3333333333333333ULL) | (x & 0x3333333333333333ULL) << 2;
  return (x >> 4 & 0x0F0F0F0F0F0F0F0FULL) | (x & 0x0F0F0F0F0F0F0F0FULL) << 4;
}

// Reads codes of a given width from the bytes after the header; never past
// the stream's end. Away from the end it tops the bit buffer up with one
// 8-byte load, as many whole bytes as fit.
struct CodeReader {
  const uint8_t* bytes;
  size_t length;
  size_t pos = kVornHeaderSize;
  uint64_t bits = 0;
  int count = 0;

  void Refill() {
    if (length - pos >= 8) {
      uint64_t word;
      std::memcpy(&word, bytes + pos, 8);
      const int take = (63 - count) >> 3;  // whole bytes that fit beside the bits held
      bits |= ReverseBitsInBytes(word) << count;
      pos += size_t(take);
      count += take * 8;
      bits &= ~uint64_t{0} >> (64 - count);  // the bytes not taken are read again later
      return;
    }
    while (count <= 56 && pos < length) {
      bits |= uint64_t(kReversedBits[bytes[pos++]]) << count;
      count += 8;
    }
  }

  bool Read(int width, uint32_t& code) {
    if (count < width) {
      Refill();
      if (count < width) return false;
    }
    code = uint32_t(bits & ((1u << width) - 1));
    bits >>= width;
    count -= width;
    return true;
  }
};

// Every byte value, with room for a 16-byte read from any of them: literal
// codes are pieces of this table, so literals and strings take one path.
constexpr size_t kQuickCopy = 16;
constexpr auto kLiterals = [] {
  std::array<uint8_t, 256 + kQuickCopy> bytes{};
  for (int v = 0; v < 256; ++v) bytes[size_t(v)] = uint8_t(v);
  return bytes;
}();

// Each code's string as a piece of memory: a byte of kLiterals, or a stretch
// of the output written earlier.
struct DecoderDictionary {
  const uint8_t* start[kVornDictionarySize];
  uint32_t length[kVornDictionarySize];
  uint32_t next_free;
  int width;

  DecoderDictionary() {
    for (uint32_t k = 0; k < 256; ++k) {
      start[k] = kLiterals.data() + k;
      length[k] = 1;
    }
  }

  void Reset() {
    next_free = kVornFirstFreeCode;
    width = kVornMinWidth;
  }

  // Enters the string at [at, at + len); false when full.
  bool Add(const uint8_t* at, uint32_t len) {
    if (next_free >= kVornDictionarySize) return false;
    start[next_free] = at;
    length[next_free] = len;
    ++next_free;
    if (next_free == 511 || next_free == 1023 || next_free == 2047) ++width;
    return true;
  }
};

// The most content a stream of this length can hold: every code at least 9
// bits, every string shorter than the dictionary has codes.
uint64_t MaxContent(size_t stream_length) {
  return uint64_t(stream_length - kVornHeaderSize) * 8 / kVornMinWidth * kVornDictionarySize;
}

// Copies a piece to out + pos. Short pieces with room behind them go as one
// fixed 16-byte move (a piece always ends at or before out + pos, so its own
// bytes arrive intact); the bytes past the piece are overwritten by what follows.
inline void CopyPiece(uint8_t* out, uint32_t pos, const uint8_t* from, uint32_t len, uint32_t n) {
  if (len <= kQuickCopy && n - pos >= kQuickCopy)
    std::memmove(out + pos, from, kQuickCopy);
  else
    std::memcpy(out + pos, from, len);
}

}  // namespace

OwnedBuffer VornDecode(const uint8_t* stream, size_t stream_length, uint32_t& content_length) {
  if (stream_length < kVornHeaderSize || std::memcmp(stream, kVornMagic, 4) != 0) return nullptr;
  const uint32_t n = GetLe32(stream + 4);
  content_length = n;
  if (n > MaxContent(stream_length)) return nullptr;
  OwnedBuffer out = AllocateBuffer(n);
  if (!out) return nullptr;
  uint8_t* o = out.get();

  auto dict = std::make_unique<DecoderDictionary>();  // 48 KiB, off the caller's stack
  dict->Reset();
  CodeReader reader{stream, stream_length};
  uint32_t pos = 0;
  uint32_t prev_pos = 0, prev_len = 0;  // the previous code's output
  uint32_t code;
  if (!reader.Read(dict->width, code) || code != kVornClearCode) return nullptr;

  for (;;) {
    if (code - kVornClearCode < 2) {  // ClearCode or EndCode: rare
      if (code == kVornEndCode) break;
      dict->Reset();
      if (!reader.Read(dict->width, code)) return nullptr;
      if (code == kVornEndCode) break;
      if (code > 255 || pos >= n) return nullptr;
      prev_pos = pos;
      prev_len = 1;
      o[pos++] = uint8_t(code);
    } else if (code < dict->next_free) {
      const uint32_t len = dict->length[code];
      if (len > n - pos) return nullptr;
      CopyPiece(o, pos, dict->start[code], len, n);
      if (!dict->Add(o + prev_pos, prev_len + 1)) return nullptr;
      prev_pos = pos;
      prev_len = len;
      pos += len;
    } else if (code == dict->next_free) {
      // The string being entered right now: previous string plus its own first byte.
      const uint32_t len = prev_len + 1;
      if (len > n - pos || !dict->Add(o + prev_pos, len)) return nullptr;
      std::memcpy(o + pos, o + prev_pos, prev_len);
      o[pos + prev_len] = o[prev_pos];
      prev_pos = pos;
      prev_len = len;
      pos += len;
    } else {
      return nullptr;
    }
    if (!reader.Read(dict->width, code)) return nullptr;
  }
  if (pos != n) return nullptr;
  return out;
}
