// kistel_archive.cpp - opening an archive, its directory, and reading entries.
#include "kistel_archive.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "archive_image.h"
#include "archive_methods.h"

using namespace zemlo99;

namespace {

// Splits a strings block into Name and Extra; false when either zero byte is missing.
bool SplitStrings(const uint8_t* block, size_t size, KistelEntry& entry) {
  const auto* begin = reinterpret_cast<const char*>(block);
  const auto* end = begin + size;
  const auto* name_end = static_cast<const char*>(std::memchr(begin, 0, size));
  if (!name_end) return false;
  const auto* extra = name_end + 1;
  const auto* extra_end = static_cast<const char*>(std::memchr(extra, 0, size_t(end - extra)));
  if (!extra_end) return false;
  entry.Name.assign(begin, name_end);
  entry.Extra.assign(extra, extra_end);
  return true;
}

// Reads a file front to back through one buffer, for the directory walk: the
// entries' headers and names come one after the other, so one read serves
// many of them instead of two reads each.
class SequentialReader {
 public:
  explicit SequentialReader(int fd) : fd_(fd) {}

  // The n bytes at offset 'at', or null when the file ends before them.
  const uint8_t* Get(int64_t at, size_t n) {
    if (at < start_ || at - start_ + int64_t(n) > int64_t(filled_)) {
      const size_t want = n > kChunk ? n : kChunk;
      if (buffer_.size() < want) buffer_.resize(want);
      start_ = at;
      filled_ = ReadAt(fd_, buffer_.data(), want, at);
      if (filled_ < n) return nullptr;
    }
    return buffer_.data() + (at - start_);
  }

 private:
  static constexpr size_t kChunk = size_t{64} << 10;
  int fd_;
  std::vector<uint8_t> buffer_;
  int64_t start_ = 0;
  size_t filled_ = 0;
};

int64_t DataPosition(const KistelEntry& e) {
  return int64_t(e.Offset) + int64_t(kFileHeaderSize) + int64_t(e.Name.size()) +
         int64_t(e.Extra.size()) + 2;
}

}  // namespace

bool KistelArchive::Open(const char* path) {
  created_ = false;
  read_only_ = false;
  UniqueFd fd(open(path, O_RDWR | O_CLOEXEC));
  int why = fd ? 0 : errno;
  if (!fd) {
    fd = UniqueFd(open(path, O_RDONLY | O_CLOEXEC));
    read_only_ = bool(fd);
    if (!fd) why = errno;
  }
  if (!fd) {
    // Only a file that does not exist yet is created: never truncate one we could not read.
    fd = UniqueFd(open(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    created_ = bool(fd);
    // EEXIST: the file is there, so why it could not be opened is the reason.
    if (!fd && errno != EEXIST) why = errno;
  }
  if (!fd) return Fail(ArchiveErrorFromErrno(why));

  file_ = std::move(fd);
  entries_ = std::make_unique<EntryList>();
  path_ = path;
  if (created_) {
    if (CreateHeader()) return Succeed();
    // An empty or half-written file would be refused by every later Open.
    RemoveCreatedFile(path, file_);
    Close();
    return Fail(ArchiveError::IoError);
  }
  const ArchiveError error = ReadDirectory();
  if (error == ArchiveError::None) return Succeed();
  Close();
  return Fail(error);
}

bool KistelArchive::OpenReadOnly(const char* path) {
  created_ = false;
  UniqueFd fd(open(path, O_RDONLY | O_CLOEXEC));
  read_only_ = bool(fd);
  if (!fd) return Fail(ArchiveErrorFromErrno(errno));
  file_ = std::move(fd);
  entries_ = std::make_unique<EntryList>();
  path_ = path;
  const ArchiveError error = ReadDirectory();
  if (error == ArchiveError::None) return Succeed();
  Close();
  return Fail(error);
}

bool KistelArchive::CreateHeader() {
  ArchiveHeader header;
  header.DateA = header.DateB = TodayUtc();
  EncodeArchiveHeader(header, header_.data());
  return WriteAt(file_.get(), header_.data(), header_.size(), 0) == header_.size();
}

// Walks the entries from offset 64, checking each one against the file.
ArchiveError KistelArchive::ReadDirectory() {
  const int64_t file_length = FileLength(file_.get());
  if (file_length < 0) return ArchiveError::IoError;
  if (ReadAt(file_.get(), header_.data(), header_.size(), 0) != header_.size())
    return file_length < int64_t(kArchiveHeaderSize) ? ArchiveError::NotArchive
                                                     : ArchiveError::IoError;
  ArchiveHeader header;
  if (!DecodeArchiveHeader(header_.data(), header)) return ArchiveError::NotArchive;
  if (header.EntryCount < 0) return ArchiveError::Damaged;

  const int64_t limit = file_length < kMaxArchiveSize ? file_length : kMaxArchiveSize;
  int64_t p = kArchiveHeaderSize;
  SequentialReader reader(file_.get());
  for (int32_t i = 0; i < header.EntryCount; ++i) {
    if (p + int64_t(kFileHeaderSize) > limit) return ArchiveError::Damaged;
    const uint8_t* raw = reader.Get(p, kFileHeaderSize);
    if (!raw) return ArchiveError::IoError;
    const FileHeader fh = DecodeFileHeader(raw);
    const int64_t entry_size = fh.Entrysize;
    // In 64 bits, so that no sum wraps: the entry, and with it the Packedsize
    // bytes of stored data after its strings, lies inside the file. Read
    // allocates by Packedsize on the strength of this.
    if (entry_size < int64_t(kFileHeaderSize) + 2 + int64_t(fh.Packedsize) ||
        p + entry_size > limit)
      return ArchiveError::Damaged;
    const size_t strings = size_t(entry_size - int64_t(kFileHeaderSize) - int64_t(fh.Packedsize));
    const uint8_t* block = reader.Get(p + int64_t(kFileHeaderSize), strings);
    if (!block) return ArchiveError::IoError;
    KistelEntry entry;
    if (!SplitStrings(block, strings, entry)) return ArchiveError::Damaged;
    entry.Packedsize = fh.Packedsize;
    entry.Originalsize = fh.Originalsize;
    entry.Offset = int32_t(p);
    entry.Date = fh.Date;
    entry.Flags = fh.Flags;
    entries_->Append(entry);
    p += entry_size;
  }
  return ArchiveError::None;
}

bool KistelArchive::Close() {
  file_.Reset();
  entries_.reset();
  path_.reset();
  return Succeed();
}

int32_t KistelArchive::Find(const char* name) const {
  const int32_t index = entries_ ? entries_->Find(name) : -1;
  error_ = !entries_   ? ArchiveError::NotOpen
           : index < 0 ? ArchiveError::NotFound
                       : ArchiveError::None;
  return index;
}

int64_t KistelArchive::EntrySize(const char* name) const {
  const int32_t index = Find(name);
  return index < 0 ? -1 : int64_t(entries_->At(index)->Originalsize);
}

OwnedBuffer KistelArchive::Read(const char* name) const {
  size_t length = 0;
  return Read(name, length);
}

// The entry's content by its method (archive_methods.h: the bits tested in the
// order raw, VORN, zlib), or null. Content that is not exactly Originalsize
// bytes is unreadable, and so is an entry whose sizes its stored data cannot hold.
OwnedBuffer KistelArchive::Read(const char* name, size_t& length) const {
  const int32_t index = Find(name);
  if (index < 0) return nullptr;
  const KistelEntry& e = *entries_->At(index);
  const StorageMethod* method = MethodForFlags(e.Flags);
  if (!method) {
    error_ = ArchiveError::UnknownMethod;
    return nullptr;
  }
  OwnedBuffer content;
  error_ = method->unpack(file_.get(), DataPosition(e), e.Packedsize, e.Originalsize, content);
  if (error_ != ArchiveError::None) return nullptr;
  length = e.Originalsize;
  return content;
}
