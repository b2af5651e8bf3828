// archive_methods.h - the archive's storage methods, one row each: flag, name,
// pack and unpack.
//
//   const StorageMethod* m = MethodForFlags(entry.Flags);   // null: no method's bit is set
//   OwnedBuffer content;
//   ArchiveError why = m->unpack(fd, data_position, packed, original, content);
//   const StorageMethod* zlib = MethodNamed("zlib");        // null for an unknown name
//   for (const StorageMethod& row : StorageMethods()) puts(row.name);
//
// An entry's Flags are tested as bits in the order of the rows, raw, VORN,
// zlib: Flags 3 is raw, 5 is VORN. pack turns a whole content into the data
// stored for it; raw has none (null): its content is copied from the source
// file as it stands. unpack reads an entry's stored data from the archive file
// and gives exactly its Originalsize bytes. Each checks the entry's sizes
// against what its stored data can hold before it allocates by them: a size
// that cannot be true is ArchiveError::Damaged.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "archive_error.h"
#include "buffer.h"

namespace zemlo99 {

struct StorageMethod {
  int32_t flag;      // the value Add writes to Flags
  const char* name;  // as the tools name it: "raw", "vorn", "zlib"
  // The stored form of n bytes of content, and its length.
  ArchiveError (*pack)(const uint8_t* content, uint32_t n, OwnedBuffer& stored,
                       uint32_t& stored_size);
  // The content of the entry whose packed stored bytes start at `at` in the file.
  ArchiveError (*unpack)(int fd, int64_t at, uint32_t packed, uint32_t original,
                         OwnedBuffer& content);
};

// The rows, in the order an entry's Flags bits are tested.
std::span<const StorageMethod> StorageMethods();
// The first row whose bit is set in flags, or null.
const StorageMethod* MethodForFlags(uint32_t flags);
// The row of exactly this flag value, or null.
const StorageMethod* MethodWithFlag(int32_t flag);
const StorageMethod* MethodNamed(std::string_view name);

// No deflate stream gives more than 1032 bytes for each of its bytes (see
// archive_methods.cpp): a zlib entry that claims more is damaged.
inline constexpr uint64_t kDeflateMaxRatio = 1032;

}  // namespace zemlo99
