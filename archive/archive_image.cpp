// archive_image.cpp - the header, then each entry's header, name, empty Extra and
// stored data, in the order given.
#include "archive_image.h"

#include <ctime>
#include <set>

#include "archive_methods.h"

namespace zemlo99 {

DateStamp TodayUtc() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
#ifdef _WIN32
  // The Windows function takes the result first, the POSIX one the time first.
  gmtime_s(&utc, &now);
#else
  gmtime_r(&now, &utc);
#endif
  // tm_year counts from 1900, so 124 becomes 2024; tm_mon is already 0-11, as DateStamp wants it.
  return DateStamp{uint16_t(utc.tm_year + 1900), uint8_t(utc.tm_mon), uint8_t(utc.tm_mday)};
}

// Builds the archive in a local vector and moves it to *image only at the end, so an early return
// leaves *image empty. The members' bytes must not lie in *image, which is cleared before they are
// read.
ArchiveError PackArchiveImage(std::span<const ArchiveMember> members, DateStamp date,
                              std::vector<uint8_t>* image) {
  image->clear();
  ArchiveHeader header;
  header.DateA = header.DateB = date;
  header.EntryCount = int32_t(members.size());
  std::vector<uint8_t> out(kArchiveHeaderSize);
  EncodeArchiveHeader(header, out.data());
  std::set<std::string> names;
  for (const ArchiveMember& m : members) {
    const StorageMethod* row = MethodWithFlag(m.method);
    if (!row) return ArchiveError::UnknownMethod;
    if (!names.insert(m.name).second) return ArchiveError::AlreadyPresent;
    if (m.bytes.size() > size_t(kMaxArchiveSize)) return ArchiveError::TooLarge;
    const uint32_t original = uint32_t(m.bytes.size());
    OwnedBuffer packed;
    // Holds for raw, which has no pack; a packing method overwrites it.
    uint32_t packed_size = original;
    if (row->pack) {
      if (const ArchiveError error = row->pack(m.bytes.data(), original, packed, packed_size);
          error != ArchiveError::None)
        return error;
    }
    // The 2 counts the zero bytes after Name and Extra: a 5-byte name with 100 stored bytes gives
    // 64 + 2 + 5 + 100 = 171.
    const int64_t entry_size =
        int64_t(kFileHeaderSize) + 2 + int64_t(m.name.size()) + int64_t(packed_size);
    if (int64_t(out.size()) + entry_size > kMaxArchiveSize) return ArchiveError::TooLarge;
    // Kept as an index because resize may move the bytes.
    const size_t at = out.size();
    out.resize(at + kFileHeaderSize);
    EncodeFileHeader(
        FileHeader{uint32_t(entry_size), original, packed_size, uint32_t(m.method), {}},
        out.data() + at);
    out.insert(out.end(), m.name.begin(), m.name.end());
    out.push_back(0);
    out.push_back(0);  // an empty Extra
    const uint8_t* data = row->pack ? packed.get() : m.bytes.data();
    out.insert(out.end(), data, data + packed_size);
  }
  *image = std::move(out);
  return ArchiveError::None;
}

}  // namespace zemlo99
