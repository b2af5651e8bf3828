// archive_format.h - the byte layout of a Kistel archive file.
//
//   uint8_t image[zemlo99::kArchiveHeaderSize];
//   // what a new archive starts with
//   zemlo99::EncodeArchiveHeader(NewArchiveHeader(Today()), image);
//   FileHeader fh = zemlo99::DecodeFileHeader(bytes);  // bytes: 64 bytes of an entry
//
// An archive is a 64-byte ArchiveHeader followed by its entries, back to back,
// in the order they were added; there is no separate directory. All numbers
// are little-endian, no padding anywhere.
//
// ArchiveHeader (64 bytes at offset 0):
//   0  8  Magic       "[KISTEL]", no terminator
//   8  4  Version     65536
//   12 4  DateA       DateStamp of creation (UTC)
//   16 4  DateB       the same
//   20 4  EntryCount  signed number of entries
//   24 40 reserved, zero
//
// DateStamp (4 bytes): Year u16 (full year), Month u8 (0-11), Day u8 (1-31).
//
// One entry, starting where the previous one ends (the first at 64):
//   0  4  Entrysize     64 + name + 1 + extra + 1 + Packedsize
//   4  4  Originalsize  length of the content
//   8  4  Packedsize    length of the stored data
//   12 4  Flags         storage method: 1 VORN, 2 raw, 4 zlib (tested as bits 2, 1, 4)
//   16 4  Date          DateStamp shape, written as zero
//   20 44 reserved, zero
//   64 .. Name, zero byte, Extra, zero byte, then Packedsize bytes of data
//
// File offsets are signed 32-bit, so an archive is at most 2^31 - 1 bytes long.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "byte_order.h"

namespace zemlo99 {

inline constexpr size_t kArchiveHeaderSize = 64;
inline constexpr size_t kFileHeaderSize = 64;
inline constexpr size_t kMagicSize = 8;
inline constexpr char kArchiveMagic[kMagicSize + 1] = "[KISTEL]";
inline constexpr uint32_t kArchiveVersion = 65536;
inline constexpr int64_t kMaxArchiveSize = 0x7FFFFFFF;

}  // namespace zemlo99

// Storage methods, the values of Flags.
inline constexpr int32_t MethodVorn = 1;
inline constexpr int32_t MethodRaw = 2;
inline constexpr int32_t MethodZlib = 4;

struct DateStamp {
  uint16_t Year = 0;
  uint8_t Month = 0;  // 0 = January
  uint8_t Day = 0;    // 1-31
};

struct ArchiveHeader {
  uint32_t Version = zemlo99::kArchiveVersion;
  DateStamp DateA;
  DateStamp DateB;
  int32_t EntryCount = 0;
};

struct FileHeader {
  uint32_t Entrysize = 0;
  uint32_t Originalsize = 0;
  uint32_t Packedsize = 0;
  uint32_t Flags = 0;
  DateStamp Date;
};

namespace zemlo99 {

inline DateStamp GetDate(const uint8_t* p) { return DateStamp{GetLe16(p), p[2], p[3]}; }
inline void PutDate(uint8_t* p, DateStamp d) {
  PutLe16(p, d.Year);
  p[2] = d.Month;
  p[3] = d.Day;
}

// The 64 bytes of a header: magic, version, dates, count, zero reserve.
inline void EncodeArchiveHeader(const ArchiveHeader& h, uint8_t* out) {
  std::memset(out, 0, kArchiveHeaderSize);
  std::memcpy(out, kArchiveMagic, kMagicSize);
  PutLe32(out + 8, h.Version);
  PutDate(out + 12, h.DateA);
  PutDate(out + 16, h.DateB);
  PutLe32(out + 20, uint32_t(h.EntryCount));
}

// True when the 64 bytes carry the magic and the exact version.
inline bool DecodeArchiveHeader(const uint8_t* in, ArchiveHeader& h) {
  if (std::memcmp(in, kArchiveMagic, kMagicSize) != 0) return false;
  h.Version = GetLe32(in + 8);
  h.DateA = GetDate(in + 12);
  h.DateB = GetDate(in + 16);
  h.EntryCount = int32_t(GetLe32(in + 20));
  return h.Version == kArchiveVersion;
}

inline void EncodeFileHeader(const FileHeader& h, uint8_t* out) {
  std::memset(out, 0, kFileHeaderSize);
  PutLe32(out + 0, h.Entrysize);
  PutLe32(out + 4, h.Originalsize);
  PutLe32(out + 8, h.Packedsize);
  PutLe32(out + 12, h.Flags);
  PutDate(out + 16, h.Date);
}

inline FileHeader DecodeFileHeader(const uint8_t* in) {
  FileHeader h;
  h.Entrysize = GetLe32(in + 0);
  h.Originalsize = GetLe32(in + 4);
  h.Packedsize = GetLe32(in + 8);
  h.Flags = GetLe32(in + 12);
  h.Date = GetDate(in + 16);
  return h;
}

}  // namespace zemlo99
