// vorn_decode.cpp - VornDecode: a VORN stream back to its content.
//
// A dictionary string is always a piece of the output already written: the
// previous code's output plus the byte after it. So the dictionary keeps each
// code as an (output offset, length) pair and strings are copied out of the
// output itself.
#include <cstring>

#include "archive_format.h"
#include "vorn.h"
#include "vorn_bits.h"

namespace {

// Reads codes of a given width from the bytes after the header; never past
// the stream's end.
struct CodeReader {
  const uint8_t* bytes;
  size_t length;
  size_t pos = kVornHeaderSize;
  uint64_t bits = 0;
  int count = 0;

  bool Read(int width, uint32_t& code) {
    while (count <= 56 && pos < length) {
      bits |= uint64_t(kReversedBits[bytes[pos++]]) << count;
      count += 8;
    }
    if (count < width) return false;
    code = uint32_t(bits & ((1u << width) - 1));
    bits >>= width;
    count -= width;
    return true;
  }
};

struct DecoderDictionary {
  struct Piece {
    uint32_t offset;
    uint32_t length;
  } piece[kVornDictionarySize];
  uint32_t next_free;
  int width;

  void Reset() {
    next_free = kVornFirstFreeCode;
    width = kVornMinWidth;
  }

  // Enters the string at out[offset .. offset + length); false when full.
  bool Add(uint32_t at, uint32_t len) {
    if (next_free >= kVornDictionarySize) return false;
    piece[next_free] = Piece{at, len};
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

// Copies an earlier piece of the output to out + pos. Short pieces with room
// behind them go as one fixed 16-byte move; the bytes past the piece are
// overwritten by what follows.
constexpr uint32_t kQuickCopy = 16;
inline void CopyPiece(uint8_t* out, uint32_t pos, uint32_t from, uint32_t len, uint32_t n) {
  if (len <= kQuickCopy && n - pos >= kQuickCopy && pos - from >= kQuickCopy)
    std::memcpy(out + pos, out + from, kQuickCopy);
  else
    std::memcpy(out + pos, out + from, len);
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

  DecoderDictionary dict;
  dict.Reset();
  CodeReader reader{stream, stream_length};
  uint32_t pos = 0;
  uint32_t prev_pos = 0, prev_len = 0;  // the previous code's output
  uint32_t code;
  if (!reader.Read(dict.width, code) || code != kVornClearCode) return nullptr;

  for (;;) {
    if (code == kVornEndCode) break;
    if (code == kVornClearCode) {
      dict.Reset();
      if (!reader.Read(dict.width, code)) return nullptr;
      if (code == kVornEndCode) break;
      if (code > 255 || pos >= n) return nullptr;
      prev_pos = pos;
      prev_len = 1;
      o[pos++] = uint8_t(code);
    } else if (code < dict.next_free) {
      uint32_t len = 1;
      if (code < 256) {
        if (pos >= n) return nullptr;
        o[pos] = uint8_t(code);
      } else {
        const auto piece = dict.piece[code];
        len = piece.length;
        if (len > n - pos) return nullptr;
        CopyPiece(o, pos, piece.offset, len, n);
      }
      if (!dict.Add(prev_pos, prev_len + 1)) return nullptr;
      prev_pos = pos;
      prev_len = len;
      pos += len;
    } else if (code == dict.next_free) {
      // The string being entered right now: previous string plus its own first byte.
      const uint32_t len = prev_len + 1;
      if (len > n - pos || !dict.Add(prev_pos, len)) return nullptr;
      std::memcpy(o + pos, o + prev_pos, prev_len);
      o[pos + prev_len] = o[prev_pos];
      prev_pos = pos;
      prev_len = len;
      pos += len;
    } else {
      return nullptr;
    }
    if (!reader.Read(dict.width, code)) return nullptr;
  }
  if (pos != n) return nullptr;
  return out;
}
