// archive_edit.cpp - the writing side of KistelArchive: add, delete with
// compaction in place, extract, and the header rewrite.
//
// A failed write never leaves a half-done archive behind: Add cuts the file
// back to where the new entry began, DeleteAt puts moved bytes back.
#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "archive_methods.h"
#include "kistel_archive.h"
#include "log.h"
#include "path_util.h"

using namespace zemlo99;

namespace {

constexpr size_t kCopyChunk = 65536;

// Stored data of one addition: the packed form, or null for raw copying.
struct Packed {
  OwnedBuffer data;
  uint32_t size = 0;
};

// Reads the whole source file and packs it by the method.
ArchiveError Pack(int fd, uint32_t length, const StorageMethod& method, Packed& packed) {
  OwnedBuffer input = AllocateBuffer(length);
  if (!input) return ArchiveError::OutOfMemory;
  if (ReadAt(fd, input.get(), length, 0) != length) return ArchiveError::IoError;
  return method.pack(input.get(), length, packed.data, packed.size);
}

// Copies exactly length bytes of the source file to the archive at offset.
bool CopyRaw(int source, int archive, uint32_t length, int64_t offset) {
  std::vector<uint8_t> chunk(kCopyChunk);
  for (int64_t done = 0; done < length;) {
    const size_t want = size_t(std::min<int64_t>(int64_t(kCopyChunk), length - done));
    if (ReadAt(source, chunk.data(), want, done) != want) return false;
    if (WriteAt(archive, chunk.data(), want, offset + done) != want) return false;
    done += int64_t(want);
  }
  return true;
}

// Moves length bytes from `from` up to `to` (to > from), last chunk first.
bool MoveUp(int fd, int64_t from, int64_t to, int64_t length) {
  std::vector<uint8_t> chunk(kCopyChunk);
  while (length > 0) {
    const size_t n = size_t(std::min<int64_t>(int64_t(kCopyChunk), length));
    length -= int64_t(n);
    if (ReadAt(fd, chunk.data(), n, from + length) != n ||
        WriteAt(fd, chunk.data(), n, to + length) != n)
      return false;
  }
  return true;
}

}  // namespace

int64_t KistelArchive::EndOfEntries() const {
  if (entries_->Count() == 0) return kArchiveHeaderSize;
  const KistelEntry& last = *entries_->At(entries_->Count() - 1);
  return int64_t(last.Offset) + int64_t(kFileHeaderSize) + 2 + int64_t(last.Name.size()) +
         int64_t(last.Extra.size()) + int64_t(last.Packedsize);
}

bool KistelArchive::StoreHeader() {
  PutLe32(header_.data() + 20, uint32_t(entries_->Count()));
  return WriteAt(file_.get(), header_.data(), header_.size(), 0) == header_.size();
}

void KistelArchive::WriteHeader() {
  if (!IsOpen())
    Fail(ArchiveError::NotOpen);
  else if (!StoreHeader())
    Fail(ArchiveError::IoError);
  else
    Succeed();
}

bool KistelArchive::Add(const char* path, const char* extra, bool check) {
  return AddWith(path, extra, method_, check);
}

bool KistelArchive::AddWith(const char* path, const char* extra, int32_t method, bool check) {
  if (!IsOpen()) return Fail(ArchiveError::NotOpen);
  if (read_only_) return Fail(ArchiveError::ReadOnly);
  const StorageMethod* row = MethodWithFlag(method);
  if (!row) return Fail(ArchiveError::UnknownMethod);
  const std::string name = BaseName(NormalizeSeparators(path, '/'));
  if (Find(name.c_str()) >= 0) return Fail(ArchiveError::AlreadyPresent);

  UniqueFd source(open(path, O_RDONLY | O_CLOEXEC));
  if (!source) return Fail(ArchiveErrorFromErrno(errno));
  const int64_t length = FileLength(source.get());
  if (length < 0) return Fail(ArchiveError::IoError);
  if (length > kMaxArchiveSize) return Fail(ArchiveError::TooLarge);
  const uint32_t original = uint32_t(length);

  Packed packed;
  if (!row->pack) {
    packed.size = original;
  } else if (const ArchiveError error = Pack(source.get(), original, *row, packed);
             error != ArchiveError::None) {
    return Fail(error);
  }

  const int64_t offset = EndOfEntries();
  const size_t extra_length = std::strlen(extra);
  const int64_t entry_size = int64_t(kFileHeaderSize) + 2 + int64_t(name.size()) +
                             int64_t(extra_length) + int64_t(packed.size);
  if (offset + entry_size > kMaxArchiveSize) return Fail(ArchiveError::TooLarge);

  // FileHeader, Name, Extra in one piece, then the stored data.
  std::vector<uint8_t> head(kFileHeaderSize);
  EncodeFileHeader(FileHeader{uint32_t(entry_size), original, packed.size, uint32_t(method), {}},
                   head.data());
  head.insert(head.end(), name.begin(), name.end());
  head.push_back(0);
  head.insert(head.end(), extra, extra + extra_length);
  head.push_back(0);

  const int fd = file_.get();
  const int64_t data_at = offset + int64_t(head.size());
  bool written = WriteAt(fd, head.data(), head.size(), offset) == head.size();
  if (written && !row->pack)
    written = CopyRaw(source.get(), fd, original, data_at);
  else if (written)
    written = WriteAt(fd, packed.data.get(), packed.size, data_at) == packed.size;
  written = written && TruncateTo(fd, offset + entry_size);
  packed.data.reset();

  if (written) {
    entries_->Append(
        KistelEntry{name, extra, packed.size, original, int32_t(offset), {}, uint32_t(method)});
    if (StoreHeader()) {
      if (check && row->pack && original < packed.size) {
        // Compression made it bigger: store it raw instead.
        return DeleteAt(entries_->Count() - 1) && AddWith(path, extra, MethodRaw, false);
      }
      return Succeed();
    }
    entries_->Remove(entries_->Count() - 1);
    PutLe32(header_.data() + 20, uint32_t(entries_->Count()));
  }
  TruncateTo(fd, offset);
  return Fail(ArchiveError::IoError);
}

bool KistelArchive::Delete(const char* name) {
  if (!IsOpen()) return Fail(ArchiveError::NotOpen);
  if (read_only_) return Fail(ArchiveError::ReadOnly);
  const int32_t index = Find(name);
  return index >= 0 && DeleteAt(index);
}

// Moves everything after the entry at offset down over it. On a failed write
// the moved bytes go back up and the entry is rewritten, so the file is what
// it was before.
bool KistelArchive::CloseGap(int64_t offset, int64_t entry_size, int64_t file_length) {
  const int fd = file_.get();
  std::vector<uint8_t> saved(static_cast<size_t>(entry_size));
  if (ReadAt(fd, saved.data(), saved.size(), offset) != saved.size()) return false;

  std::vector<uint8_t> chunk(kCopyChunk);
  int64_t read_at = offset + entry_size;
  int64_t write_at = offset;
  while (read_at < file_length) {
    const size_t want = size_t(std::min<int64_t>(int64_t(kCopyChunk), file_length - read_at));
    const size_t got = ReadAt(fd, chunk.data(), want, read_at);
    const size_t put = got ? WriteAt(fd, chunk.data(), got, write_at) : 0;
    write_at += int64_t(put);
    if (got != want || put != got) {
      const int64_t overwritten = write_at - offset;
      if (overwritten > entry_size)
        MoveUp(fd, offset, offset + entry_size, overwritten - entry_size);
      WriteAt(fd, saved.data(), size_t(std::min(overwritten, entry_size)), offset);
      return false;
    }
    read_at += int64_t(got);
  }
  return true;
}

bool KistelArchive::DeleteAt(int32_t index) {
  if (!IsOpen()) return Fail(ArchiveError::NotOpen);
  if (read_only_) return Fail(ArchiveError::ReadOnly);
  const KistelEntry* entry = entries_->At(index);
  if (!entry) return Fail(ArchiveError::NotFound);
  const int64_t offset = entry->Offset;
  LogFormat(LogLevel::Trace, "Offset: 0x%08x\n", unsigned(offset));
  const int64_t file_length = FileLength(file_.get());
  LogFormat(LogLevel::Trace, "Filesize: %i\n", int(file_length));
  uint8_t raw[kFileHeaderSize] = {};
  const bool header_read = ReadAt(file_.get(), raw, sizeof raw, offset) == sizeof raw;
  const int64_t entry_size = DecodeFileHeader(raw).Entrysize;
  LogFormat(LogLevel::Trace, "fh.Entrysize: %i\n", int(entry_size));
  if (file_length < 0 || !header_read) return Fail(ArchiveError::IoError);

  // The file must still hold the entry the directory describes.
  const int64_t expected = int64_t(kFileHeaderSize) + 2 + int64_t(entry->Name.size()) +
                           int64_t(entry->Extra.size()) + int64_t(entry->Packedsize);
  if (entry_size != expected || offset + entry_size > file_length)
    return Fail(ArchiveError::Damaged);

  const bool last = index == entries_->Count() - 1;
  if (!last && !CloseGap(offset, entry_size, file_length)) return Fail(ArchiveError::IoError);
  for (int32_t i = index + 1; i < entries_->Count(); ++i)
    entries_->At(i)->Offset -= int32_t(entry_size);
  entries_->Remove(index);
  // The header goes first: a file cut before it would still count the deleted
  // entry and not open at all. A tail left behind lies past the last entry,
  // where nobody reads; a failed cut leaves it for the next Add to cut.
  const bool stored = StoreHeader();
  const bool cut = TruncateTo(file_.get(), file_length - entry_size);
  return stored && cut ? Succeed() : Fail(ArchiveError::IoError);
}

bool KistelArchive::Extract(const char* name, const char* directory) const {
  if (!IsOpen()) return Fail(ArchiveError::NotOpen);
  if (!IsPlainFileName(name)) return Fail(ArchiveError::BadName);
  size_t size = 0;
  OwnedBuffer content = Read(name, size);
  if (!content) return false;  // Read gave the reason
  const std::string target = std::string(directory) + name;
  UniqueFd out(open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!out) return Fail(ArchiveErrorFromErrno(errno));
  if (WriteAt(out.get(), content.get(), size, 0) != size) return Fail(ArchiveError::IoError);
  return Succeed();
}
