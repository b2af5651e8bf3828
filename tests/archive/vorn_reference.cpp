// vorn_reference.cpp - the straightforward VORN coder: bit by bit, string by string.
#include "vorn_reference.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kClear = 256;
constexpr uint32_t kEnd = 257;
constexpr uint32_t kFirstFree = 258;

// Codes go in low bit first, while each byte fills from its top bit down. Clear (256) in 9 bits
// and then 'a' (97) give 0x00, 0xC3: eight zeros, the 1 that ends the 256, then the first seven
// bits of 97. The first 8 bytes are kept for the header, which Finish fills in.
struct BitWriter {
  Bytes out = Bytes(8, 0);
  size_t byte = 8;
  int mask = 128;

  void Bit(bool one) {
    if (byte >= out.size()) out.push_back(0);
    if (one) out[byte] |= uint8_t(mask);
    mask >>= 1;
    if (mask == 0) {
      ++byte;
      mask = 128;
    }
  }
  void Code(uint32_t code, int width) {
    for (int i = 0; i < width; ++i) Bit((code >> i) & 1);
  }
  Bytes Finish(uint32_t n) {
    // If the last code ended on a byte boundary, byte is already one past it and a zero byte is
    // added. The decoder may need it, as it can read the end code one bit wider than it was
    // written.
    out.resize(byte + 1, 0);
    std::memcpy(out.data(), "VORN", 4);
    for (int i = 0; i < 4; ++i) out[size_t(4 + i)] = uint8_t(n >> (8 * i));
    return out;
  }
};

// String order: bytes as unsigned values, a proper prefix first.
bool Before(const Bytes& a, const Bytes& b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i)
    if (a[i] != b[i]) return a[i] < b[i];
  return a.size() < b.size();
}

// slot turns a code into its string. sorted lists the codes in string order from position 2 to
// next_free - 1; positions 0 and 1 hold the clear and end codes and are not searched. The decoder
// reads slot alone.
struct Dictionary {
  std::vector<Bytes> slot = std::vector<Bytes>(4096);
  std::vector<int> sorted = std::vector<int>(4096);  // encoder's index
  uint32_t next_free = kFirstFree;
  int width = 9;

  void Reset() {
    for (int k = 0; k < 4096; ++k) slot[size_t(k)] = k < 256 ? Bytes{uint8_t(k)} : Bytes{};
    sorted[0] = 256;
    sorted[1] = 257;
    for (int k = 0; k < 256; ++k) sorted[size_t(k + 2)] = k;
    next_free = kFirstFree;
    width = 9;
  }
  const Bytes& At(int position) const { return slot[size_t(sorted[size_t(position)])]; }

  int Lookup(const Bytes& s) const {
    int lo = 2, hi = int(next_free) - 1;
    do {
      const int mid = lo + (hi - lo) / 2;
      if (At(mid) == s) return sorted[size_t(mid)];
      if (Before(s, At(mid)))
        hi = mid;
      else
        lo = mid;
    } while (hi - lo > 2);
    for (int p = lo; p <= hi; ++p)
      if (At(p) == s) return sorted[size_t(p)];
    return -1;
  }

  void Insert(const Bytes& s) {
    int lo = 2, hi = int(next_free) - 1;
    do {
      const int mid = lo + (hi - lo) / 2;
      if (Before(s, At(mid)))
        hi = mid;
      else
        lo = mid;
    } while (hi - lo > 8);
    // The scan finds nothing only if hi is still the last position, since any other hi was set
    // because s comes before it. hi + 1 is then next_free and s is appended.
    int at = hi + 1;
    for (int p = lo; p <= hi; ++p)
      if (Before(s, At(p))) {
        at = p;
        break;
      }
    for (int p = int(next_free) - 1; p >= at; --p) sorted[size_t(p + 1)] = sorted[size_t(p)];
    slot[next_free] = s;
    sorted[size_t(at)] = int(next_free);
    ++next_free;
  }
};

}  // namespace

Bytes ReferenceEncode(const Bytes& data, std::string* printed) {
  Dictionary dict;
  BitWriter writer;
  dict.Reset();
  writer.Code(kClear, dict.width);
  // w is the longest match so far and wc is w plus the new byte. For "abababab" the data codes are
  // 97, 98, 258 ("ab"), 260 ("aba") and 98.
  Bytes w, wc;
  uint64_t last_progress = 0;
  for (size_t j = 0; j < data.size(); ++j) {
    const uint8_t b = data[j];
    const uint64_t progress = (j + 1) * 10 / data.size();
    if (progress > last_progress && printed) *printed += ".";
    last_progress = progress;
    wc.push_back(b);
    if (dict.Lookup(wc) >= 0) {
      w.push_back(b);
      if (w.size() >= 1024 && printed) *printed += "Aiee\n";
      continue;
    }
    writer.Code(uint32_t(dict.Lookup(w)), dict.width);
    dict.Insert(wc);
    if (dict.next_free == 512 || dict.next_free == 1024 || dict.next_free == 2048) ++dict.width;
    if (dict.next_free == 4094) {
      // The clear code goes out at the old width, so it must be written before Reset returns to 9
      // bits.
      writer.Code(kClear, dict.width);
      dict.Reset();
    }
    w = wc = Bytes{b};
  }
  // No entry is added after the last data code, so the width does not grow here: after 254 data
  // codes the end code has 9 bits though the decoder reads 10.
  if (!w.empty()) writer.Code(uint32_t(dict.Lookup(w)), dict.width);
  writer.Code(kEnd, dict.width);
  return writer.Finish(uint32_t(data.size()));
}

std::optional<ReferenceDecoded> ReferenceDecode(const Bytes& stream) {
  if (stream.size() < 8 || std::memcmp(stream.data(), "VORN", 4) != 0) return std::nullopt;
  size_t byte = 8;
  int mask = 128;
  bool overrun = false;
  auto read = [&](int width) {
    uint32_t code = 0;
    for (int i = 0; i < width; ++i) {
      if (byte >= stream.size()) {
        // kEnd stops the main loop and the flag turns the result into nullopt, so a cut stream is
        // not taken for a finished one.
        overrun = true;
        return kEnd;
      }
      if (stream[byte] & mask) code |= 1u << i;
      mask >>= 1;
      if (mask == 0) {
        ++byte;
        mask = 128;
      }
    }
    return code;
  };
  Dictionary dict;
  ReferenceDecoded result;
  auto add = [&](Bytes s) {
    if (dict.next_free >= 4096) return false;
    dict.slot[dict.next_free++] = std::move(s);
    // The decoder adds each entry one code later than the encoder, so 511 here is the same point
    // in the stream as 512 there.
    if (dict.next_free == 511 || dict.next_free == 1023 || dict.next_free == 2047) ++dict.width;
    return true;
  };
  dict.Reset();
  uint32_t k = read(dict.width);
  if (k != kClear) return std::nullopt;
  uint32_t p = 0;
  for (;;) {
    if (k == kEnd) break;
    if (k == kClear) {
      ++result.clear_codes;
      dict.Reset();
      k = read(dict.width);
      if (k == kEnd) break;
      if (k > 255) return std::nullopt;
      result.content.push_back(uint8_t(k));
      p = k;
    } else if (k < dict.next_free) {
      const Bytes s = dict.slot[k];
      result.content.insert(result.content.end(), s.begin(), s.end());
      Bytes entry = dict.slot[p];
      entry.push_back(s[0]);
      if (!add(entry)) return std::nullopt;
      p = k;
    } else if (k == dict.next_free) {
      // The code names the entry about to be added, which has to be the previous string plus its
      // own first byte. In "abababab", 260 arrives when next_free is 260, and "ab" becomes "aba".
      Bytes s = dict.slot[p];
      s.push_back(s[0]);
      result.content.insert(result.content.end(), s.begin(), s.end());
      if (!add(s)) return std::nullopt;
      p = k;
    } else {
      return std::nullopt;
    }
    k = read(dict.width);
  }
  if (overrun) return std::nullopt;
  return result;
}

Bytes PackCodes(const std::vector<std::pair<uint32_t, int>>& codes, uint32_t n) {
  BitWriter writer;
  for (auto [code, width] : codes) writer.Code(code, width);
  return writer.Finish(n);
}
