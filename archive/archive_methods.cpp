// archive_methods.cpp - raw, VORN and zlib: how each packs a content and reads
// an entry back, and the table that names them.
#include "archive_methods.h"

#include <zlib.h>

#include <cstring>

#include "archive_format.h"
#include "file_io.h"
#include "vorn.h"

namespace zemlo99 {

namespace {

ArchiveError UnpackRaw(int fd, int64_t at, uint32_t packed, uint32_t original,
                       OwnedBuffer& content) {
  // The stored data is Packedsize bytes; more would come from whatever follows the entry.
  if (original > packed) return ArchiveError::Damaged;
  content = AllocateBuffer(original);
  if (!content) return ArchiveError::OutOfMemory;
  if (ReadAt(fd, content.get(), original, at) != original) return ArchiveError::IoError;
  return ArchiveError::None;
}

// The stored bytes of a packed entry. The directory walk has made sure that the
// file held Packedsize bytes after the data position when it was opened.
ArchiveError ReadStored(int fd, int64_t at, uint32_t packed, OwnedBuffer& stored) {
  stored = AllocateBuffer(packed);
  if (!stored) return ArchiveError::OutOfMemory;
  if (ReadAt(fd, stored.get(), packed, at) != packed) return ArchiveError::IoError;
  return ArchiveError::None;
}

ArchiveError PackVorn(const uint8_t* content, uint32_t n, OwnedBuffer& stored,
                      uint32_t& stored_size) {
  size_t stream_length = 0;
  stored = VornEncode(content, n, stream_length);
  if (!stored) return ArchiveError::OutOfMemory;
  if (stream_length > UINT32_MAX) return ArchiveError::TooLarge;
  stored_size = uint32_t(stream_length);
  return ArchiveError::None;
}

// VornDecode bounds the content by the stream's length before it allocates.
ArchiveError UnpackVorn(int fd, int64_t at, uint32_t packed, uint32_t original,
                        OwnedBuffer& content) {
  OwnedBuffer stored;
  if (const ArchiveError error = ReadStored(fd, at, packed, stored); error != ArchiveError::None)
    return error;
  uint32_t decoded = 0;
  content = VornDecode(stored.get(), packed, decoded);
  if (!content || decoded != original) {
    content.reset();
    return ArchiveError::Damaged;
  }
  return ArchiveError::None;
}

// zlib's compress into twice the content's length, as the stored format expects.
ArchiveError PackZlib(const uint8_t* content, uint32_t n, OwnedBuffer& stored,
                      uint32_t& stored_size) {
  uLongf out_length = uLongf(n) * 2;
  stored = AllocateBuffer(out_length);
  if (!stored) return ArchiveError::OutOfMemory;
  const int result = compress(stored.get(), &out_length, content, n);
  if (result == Z_MEM_ERROR) return ArchiveError::OutOfMemory;
  if (result != Z_OK) return ArchiveError::DoesNotCompress;
  stored_size = uint32_t(out_length);
  return ArchiveError::None;
}

// Deflate's largest ratio: the most a code can give is a match of 258 bytes,
// and a match takes at least two bits (a one-bit length code beside the
// end-of-block code, a one-bit distance code), so a stream gives at most 129
// bytes a bit, 1032 a byte. Everything else in a zlib stream gives less or
// nothing: literals one byte for at least a bit, block headers, the 2-byte
// header and the 4-byte check value none. So even the smallest stream stays
// under 1032 times its length, and no constant needs adding for tiny ones.
ArchiveError UnpackZlib(int fd, int64_t at, uint32_t packed, uint32_t original,
                        OwnedBuffer& content) {
  if (original > uint64_t(packed) * kDeflateMaxRatio) return ArchiveError::Damaged;
  OwnedBuffer stored;
  if (const ArchiveError error = ReadStored(fd, at, packed, stored); error != ArchiveError::None)
    return error;
  content = AllocateBuffer(original);
  if (!content) return ArchiveError::OutOfMemory;
  uLongf inflated = original;
  const int result = uncompress(content.get(), &inflated, stored.get(), packed);
  if (result == Z_OK && inflated == original) return ArchiveError::None;
  content.reset();
  return result == Z_MEM_ERROR ? ArchiveError::OutOfMemory : ArchiveError::Damaged;
}

constexpr StorageMethod kMethods[] = {
    {MethodRaw, "raw", nullptr, UnpackRaw},
    {MethodVorn, "vorn", PackVorn, UnpackVorn},
    {MethodZlib, "zlib", PackZlib, UnpackZlib},
};

}  // namespace

std::span<const StorageMethod> StorageMethods() { return kMethods; }

const StorageMethod* MethodForFlags(uint32_t flags) {
  for (const StorageMethod& m : kMethods)
    if (flags & uint32_t(m.flag)) return &m;
  return nullptr;
}

const StorageMethod* MethodWithFlag(int32_t flag) {
  for (const StorageMethod& m : kMethods)
    if (m.flag == flag) return &m;
  return nullptr;
}

const StorageMethod* MethodNamed(std::string_view name) {
  for (const StorageMethod& m : kMethods)
    if (name == m.name) return &m;
  return nullptr;
}

}  // namespace zemlo99
