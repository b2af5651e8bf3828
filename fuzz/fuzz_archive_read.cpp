// fuzz_archive_read - Read of one entry with fuzzed Flags, Originalsize and
// stored data, in an otherwise well-formed archive. Input: Flags (1 byte),
// Originalsize (4 bytes, little-endian), then the stored data.
#include <zlib.h>

#include <cstring>
#include <vector>

#include "archive_format.h"
#include "archive_methods.h"
#include "fuzz_support.h"
#include "kistel_archive.h"
#include "vorn.h"

using namespace zemlo99;

namespace {

constexpr char kName[] = "entry";

std::vector<uint8_t> OneEntryArchive(uint32_t flags, uint32_t original, const uint8_t* data,
                                     size_t size) {
  std::vector<uint8_t> file(kArchiveHeaderSize + kFileHeaderSize);
  ArchiveHeader header;
  header.EntryCount = 1;
  EncodeArchiveHeader(header, file.data());
  const uint32_t entry_size = uint32_t(kFileHeaderSize + sizeof kName + 1 + size);
  EncodeFileHeader(FileHeader{entry_size, original, uint32_t(size), flags, {}},
                   file.data() + kArchiveHeaderSize);
  file.insert(file.end(), kName, kName + sizeof kName);
  file.push_back(0);
  file.insert(file.end(), data, data + size);
  return file;
}

// What the entry must read as, by the bit order raw, VORN, zlib.
bool Expected(uint32_t flags, uint32_t original, const uint8_t* data, size_t size,
              std::vector<uint8_t>& out) {
  if (flags & MethodRaw) {
    if (original > size) return false;
    out.assign(data, data + original);
    return true;
  }
  if (flags & MethodVorn) {
    uint32_t n = 0;
    const OwnedBuffer decoded = VornDecode(data, size, n);
    if (!decoded || n != original) return false;
    out.assign(decoded.get(), decoded.get() + n);
    return true;
  }
  if (flags & MethodZlib) {
    if (original > size * kDeflateMaxRatio) return false;  // more than deflate can give
    out.assign(original, 0);
    uLongf length = original;
    return uncompress(out.data(), &length, data, uLong(size)) == Z_OK && length == original;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MemoryFile file;
  ByteSource in(data, size);
  const uint32_t flags = in.Byte();
  const uint32_t original = in.Le32();
  // Larger claims only make the reference allocate; the reader refuses them by the stored size.
  if (original > (4u << 20)) return 0;
  const std::vector<uint8_t> image = OneEntryArchive(flags, original, in.Rest(), in.RestSize());
  file.Set(image.data(), image.size());

  KistelArchive archive;
  if (!archive.Open(file.Path())) std::abort();
  const OwnedBuffer content = archive.Read(kName);
  std::vector<uint8_t> expected;
  const bool readable = Expected(flags, original, in.Rest(), in.RestSize(), expected);
  if (bool(content) != readable) std::abort();
  if (content && !expected.empty() &&
      std::memcmp(content.get(), expected.data(), expected.size()) != 0)
    std::abort();
  return 0;
}
