// vorn_reference.h - the plain VORN coder the fast one is checked against.
//
// Literal strings in the dictionary, a sorted index searched by bisection on
// the encoder side, and the decoder's string copies, all as straightforward as
// possible. Slow, but with nothing clever to get wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using Bytes = std::vector<uint8_t>;

// printed, when given, gets what the encoder prints: a "." for each tenth
// done and "Aiee\n" for each byte that leaves the match 1024 bytes or longer.
Bytes ReferenceEncode(const Bytes& data, std::string* printed = nullptr);

struct ReferenceDecoded {
  Bytes content;
  int clear_codes = 0;  // ClearCodes seen, the first one included
};
// nullopt for a stream the reference cannot decode.
std::optional<ReferenceDecoded> ReferenceDecode(const Bytes& stream);

// A stream made of the given (code, width) pairs after a header stating n.
Bytes PackCodes(const std::vector<std::pair<uint32_t, int>>& codes, uint32_t n);
