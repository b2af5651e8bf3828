// kistel_archive.cpp - opening an archive, its directory, and reading entries.
#include "kistel_archive.h"

#include <fcntl.h>
#include <zlib.h>

#include <cstring>
#include <ctime>
#include <vector>

#include "vorn.h"

namespace {

DateStamp Today() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  return DateStamp{uint16_t(utc.tm_year + 1900), uint8_t(utc.tm_mon), uint8_t(utc.tm_mday)};
}

// Splits a strings block into Name and Extra; false when either zero byte is missing.
bool SplitStrings(const std::vector<uint8_t>& block, KistelEntry& entry) {
  const auto* begin = reinterpret_cast<const char*>(block.data());
  const auto* end = begin + block.size();
  const auto* name_end = static_cast<const char*>(std::memchr(begin, 0, block.size()));
  if (!name_end) return false;
  const auto* extra = name_end + 1;
  const auto* extra_end = static_cast<const char*>(std::memchr(extra, 0, size_t(end - extra)));
  if (!extra_end) return false;
  entry.Name.assign(begin, name_end);
  entry.Extra.assign(extra, extra_end);
  return true;
}

int64_t DataPosition(const KistelEntry& e) {
  return int64_t(e.Offset) + int64_t(kFileHeaderSize) + int64_t(e.Name.size()) + int64_t(e.Extra.size()) + 2;
}

}  // namespace

bool KistelArchive::Open(const char* path) {
  created_ = false;
  read_only_ = false;
  UniqueFd fd(open(path, O_RDWR | O_CLOEXEC));
  if (!fd) {
    fd = UniqueFd(open(path, O_RDONLY | O_CLOEXEC));
    read_only_ = bool(fd);
  }
  if (!fd) {
    // Only a file that does not exist yet is created: never truncate one we could not read.
    fd = UniqueFd(open(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    created_ = bool(fd);
  }
  if (!fd) return false;

  file_ = std::move(fd);
  entries_ = std::make_unique<EntryList>();
  path_ = path;
  if (created_) {
    if (CreateHeader()) return true;
    Close();
    return false;
  }
  if (ReadDirectory()) return true;
  Close();
  return false;
}

bool KistelArchive::CreateHeader() {
  ArchiveHeader header;
  header.DateA = header.DateB = Today();
  EncodeArchiveHeader(header, header_.data());
  return WriteAt(file_.get(), header_.data(), header_.size(), 0) == header_.size();
}

// Walks the entries from offset 64, checking each one against the file.
bool KistelArchive::ReadDirectory() {
  const int64_t file_length = FileLength(file_.get());
  ArchiveHeader header;
  if (ReadAt(file_.get(), header_.data(), header_.size(), 0) != header_.size() ||
      !DecodeArchiveHeader(header_.data(), header) || header.EntryCount < 0)
    return false;

  const int64_t limit = file_length < kMaxArchiveSize ? file_length : kMaxArchiveSize;
  int64_t p = kArchiveHeaderSize;
  uint8_t raw[kFileHeaderSize];
  std::vector<uint8_t> block;
  for (int32_t i = 0; i < header.EntryCount; ++i) {
    if (p + int64_t(kFileHeaderSize) > limit ||
        ReadAt(file_.get(), raw, kFileHeaderSize, p) != kFileHeaderSize)
      return false;
    const FileHeader fh = DecodeFileHeader(raw);
    const int64_t entry_size = fh.Entrysize;
    if (entry_size < int64_t(kFileHeaderSize) + 2 + int64_t(fh.Packedsize) || p + entry_size > limit)
      return false;
    block.resize(size_t(entry_size - int64_t(kFileHeaderSize) - int64_t(fh.Packedsize)));
    if (ReadAt(file_.get(), block.data(), block.size(), p + int64_t(kFileHeaderSize)) != block.size())
      return false;
    KistelEntry entry;
    if (!SplitStrings(block, entry)) return false;
    entry.Packedsize = fh.Packedsize;
    entry.Originalsize = fh.Originalsize;
    entry.Offset = int32_t(p);
    entry.Date = fh.Date;
    entry.Flags = fh.Flags;
    entries_->Append(entry);
    p += entry_size;
  }
  return true;
}

bool KistelArchive::Close() {
  file_.Reset();
  entries_.reset();
  path_.reset();
  return true;
}

int32_t KistelArchive::Find(const char* name) const {
  if (!entries_) return -1;
  for (int32_t i = 0; i < entries_->Count(); ++i)
    if (entries_->At(i)->Name == name) return i;
  return -1;
}

int64_t KistelArchive::EntrySize(const char* name) const {
  const int32_t index = Find(name);
  return index < 0 ? -1 : int64_t(entries_->At(index)->Originalsize);
}

// The entry's content by its method (bits tested in the order raw, VORN, zlib),
// or null. Content that is not exactly Originalsize bytes is unreadable.
OwnedBuffer KistelArchive::Read(const char* name) const {
  const int32_t index = Find(name);
  if (index < 0) return nullptr;
  const KistelEntry& e = *entries_->At(index);
  const int64_t at = DataPosition(e);

  if (e.Flags & MethodRaw) {
    // The stored data is Packedsize bytes; more would come from whatever follows the entry.
    if (e.Originalsize > e.Packedsize) return nullptr;
    OwnedBuffer content = AllocateBuffer(e.Originalsize);
    if (!content || ReadAt(file_.get(), content.get(), e.Originalsize, at) != e.Originalsize) return nullptr;
    return content;
  }
  if (!(e.Flags & (MethodVorn | MethodZlib))) return nullptr;

  OwnedBuffer packed = AllocateBuffer(e.Packedsize);
  if (!packed || ReadAt(file_.get(), packed.get(), e.Packedsize, at) != e.Packedsize) return nullptr;
  if (e.Flags & MethodVorn) {
    uint32_t length = 0;
    OwnedBuffer content = VornDecode(packed.get(), e.Packedsize, length);
    if (!content || length != e.Originalsize) return nullptr;
    return content;
  }
  OwnedBuffer content = AllocateBuffer(e.Originalsize);
  uLongf length = e.Originalsize;
  if (!content || uncompress(content.get(), &length, packed.get(), e.Packedsize) != Z_OK ||
      length != e.Originalsize)
    return nullptr;
  return content;
}
