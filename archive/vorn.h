// vorn.h - VORN streams: the archive's own LZW coder.
//
//   size_t stream_length = 0;
//   zemlo99::OwnedBuffer stream = VornEncode(data, n, stream_length);   // prints progress dots
//   uint32_t n2 = 0;
//   // null for a bad stream
//   zemlo99::OwnedBuffer back = VornDecode(stream.get(), stream_length, n2);
//
// A stream is "VORN", the content length n (32-bit little-endian), then codes
// of 9 to 12 bits from byte 8 on. Bits fill each byte from its most
// significant bit down; a code is stored least significant bit first. Codes
// 0-255 are literal bytes, 256 resets the dictionary (ClearCode), 257 ends the
// stream (EndCode), 258 and up name the strings entered since the last reset.
// The stream is 9 + floor(B / 8) bytes long for B code bits, the bits after the
// end code being zero.
//
// Both sides build the same dictionary: after each data code (but the first
// after a reset) the previous code's string plus the first byte of the current
// one becomes the next free code. The encoder enters strings one code earlier,
// so it widens at 512, 1024 and 2048 while the decoder widens at 511, 1023 and
// 2047; when the encoder's next free code reaches 4094 it writes a 12-bit
// ClearCode and starts over. The end code is written at the width of the code
// before it; the decoder may read it one bit wider (the extra bit is a zero
// that the length rule keeps inside the stream).
//
// Results are values: a buffer, or null for a stream that is not valid.
#pragma once

#include <cstddef>
#include <cstdint>

#include "buffer.h"

namespace zemlo99 {

inline constexpr char kVornMagic[5] = "VORN";
inline constexpr size_t kVornHeaderSize = 8;
inline constexpr uint32_t kVornClearCode = 256;
inline constexpr uint32_t kVornEndCode = 257;
inline constexpr uint32_t kVornFirstFreeCode = 258;
inline constexpr uint32_t kVornDictionarySize = 4096;
inline constexpr int kVornMinWidth = 9;
inline constexpr int kVornMaxWidth = 12;
// Longer strings only grow the dictionary's entries; they never limit them.
inline constexpr uint32_t kVornLongString = 1024;

}  // namespace zemlo99

// Decodes a whole stream of stream_length bytes. Sets content_length to the
// header's n whenever the magic matches. Returns null when the magic differs,
// a code is out of place (a data code before the first ClearCode, a code
// beyond the next free one, a dictionary overflow), the codes run past the
// stream, or the content is not exactly n bytes.
zemlo99::OwnedBuffer VornDecode(const uint8_t* stream, size_t stream_length,
                                uint32_t& content_length);

// Encodes n bytes. Prints one "." (flushed) for each tenth of the input done,
// and "Aiee\n" whenever the current match reaches 1024 bytes or more.
zemlo99::OwnedBuffer VornEncode(const uint8_t* data, uint32_t n, size_t& stream_length);
