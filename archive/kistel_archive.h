// kistel_archive.h - one archive file: its directory, reading and maintaining entries.
//
//   KistelArchive archive;
//   if (!archive.Open("zemlo99.ks"))             // opens, or creates an empty archive
//     printf("%s\n", ArchiveErrorText(archive.LastError()));
//   size_t length = 0;
//   zemlo99::OwnedBuffer data = archive.Read("bg.tga", length);  // null when absent or unreadable
//   int64_t size = archive.EntrySize("bg.tga");  // Originalsize, or -1
//   archive.SetMethod(MethodVorn);
//   archive.Add("data/bg.tga", "", false);       // stored as "bg.tga"
//   archive.Delete("bg.tga");                    // later entries move down
//   archive.Extract("1.anm", "out/");            // writes out/1.anm
//   archive.Close();
//
// The format is described in archive_format.h. Every Add and DeleteAt rewrites
// the header, so the file is a complete archive after each call.
//
// Errors: results are values, bool, index (-1 for none), size (-1 for none) or
// a buffer (null). After every call that can fail, LastError() tells why it
// did (ArchiveError::None after a success); ArchiveErrorText turns that into
// words. The class never prints except through the log hook (log.h): DeleteAt
// logs three trace lines, VORN additions their progress dots.
//
// A damaged archive is refused as a whole by Open: an entry whose sizes do not
// add up, whose names lack their zero bytes or that reaches past the end of the
// file, or fewer entries than the header counts. Nothing is read from such a
// file beyond its header. An Open that creates the file and cannot write its
// header removes the file again, so that the next Open can create it afresh.
/// @file
/// KistelArchive: one archive file, its directory, reading and maintaining its entries.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "archive_error.h"
#include "archive_format.h"
#include "buffer.h"
#include "entry_list.h"
#include "file_io.h"

/// One archive file: opened, its directory read and checked, entries read by
/// name, added, deleted and extracted. The object owns the open file and the
/// directory; buffers it returns belong to the caller. Not copyable (it holds
/// the file); one thread at a time, even for the const calls, which keep the
/// reason of their failure and may index the directory.
class KistelArchive {
 public:
  /// Opens the archive at path for reading and writing, or for reading only
  /// when the file cannot be written, or creates an empty archive when no file
  /// is there (WasCreated() then says so). False when the file cannot be opened or created
  /// (NotFound, AccessDenied, IoError) or is refused: NotArchive, Damaged.
  bool Open(const char* path);
  /// Opens an existing archive for reading only: never creates or writes the
  /// file. False, with the reason in LastError(), as for Open.
  bool OpenReadOnly(const char* path);
  /// Closes the file and drops the directory. Always true; harmless on a closed archive.
  bool Close();

  /// The index of the first entry named exactly name, or -1 (NotFound; NotOpen
  /// when the archive is closed).
  int32_t Find(const char* name) const;
  /// The content of the entry called name in a new buffer that the caller owns,
  /// decoded by its storage method; null when the archive is closed, the entry
  /// is missing, its method unknown or its stored data does not decode to
  /// exactly its Originalsize bytes (LastError() tells which).
  zemlo99::OwnedBuffer Read(const char* name) const;
  /// The same, and on success the content's length (its Originalsize) in length.
  zemlo99::OwnedBuffer Read(const char* name, size_t& length) const;
  /// The entry's Originalsize, or -1 when there is no such entry.
  int64_t EntrySize(const char* name) const;
  /// Whether a file is open.
  bool IsOpen() const { return bool(file_); }
  /// Whether the open file can only be read (OpenReadOnly, or a file Open could not write).
  bool IsReadOnly() const { return read_only_; }
  /// Whether the last Open created the file.
  bool WasCreated() const { return created_; }
  /// The directory, owned by the archive and valid until the next Open or Close;
  /// null when closed. Add and Delete change it.
  const EntryList* Entries() const { return entries_.get(); }
  /// The 64 bytes of the header as they stand in the file, owned by the archive.
  const uint8_t* HeaderImage() const { return header_.data(); }
  /// Why the last call that can fail failed; ArchiveError::None when it succeeded.
  zemlo99::ArchiveError LastError() const { return error_; }

  // Maintenance.
  /// The storage method Add uses from now on: MethodVorn, MethodRaw or MethodZlib
  /// (MethodZlib until set). Checked by Add, not here.
  void SetMethod(int32_t method) { method_ = method; }
  /// The storage method Add uses.
  int32_t Method() const { return method_; }
  /// Appends the file at path as a new entry named by its base name, with the
  /// text extra beside it, stored by Method(). With check, content that the
  /// method makes larger is stored raw instead. The header is rewritten, so the
  /// file is a complete archive afterwards; a failed write cuts the file back.
  /// False: NotOpen, ReadOnly, UnknownMethod, AlreadyPresent, the file's own
  /// open errors, TooLarge, DoesNotCompress, OutOfMemory, IoError.
  bool Add(const char* path, const char* extra, bool check);
  /// Deletes the first entry named name, as DeleteAt does. False: NotOpen,
  /// ReadOnly, NotFound, or DeleteAt's errors.
  bool Delete(const char* name);
  /// Deletes the entry at index: later entries move down over it, in the file
  /// and in the directory, and the header is rewritten. Logs three trace lines
  /// (offset, file size, entry size). False: NotOpen, ReadOnly, NotFound (a bad
  /// index), Damaged (the file no longer holds the entry), IoError (the file is
  /// put back as it was when the move fails).
  bool DeleteAt(int32_t index);
  /// Writes the content of the entry called name to directory + name, where
  /// directory ends in a separator ("out/"). False: NotOpen, BadName (empty,
  /// "." or "..", or with a separator: it would leave the directory), Read's errors,
  /// the target's open errors, IoError.
  bool Extract(const char* name, const char* directory) const;
  /// Writes the header (with the current entry count) to the file again;
  /// LastError() tells NotOpen or IoError.
  void WriteHeader();

 private:
  bool Fail(zemlo99::ArchiveError error) const {
    error_ = error;
    return false;
  }
  bool Succeed() const {
    error_ = zemlo99::ArchiveError::None;
    return true;
  }
  bool CreateHeader();
  zemlo99::ArchiveError ReadDirectory();
  int64_t EndOfEntries() const;
  bool AddWith(const char* path, const char* extra, int32_t method, bool check);
  bool StoreHeader();
  bool CloseGap(int64_t offset, int64_t entry_size, int64_t file_length);

  std::unique_ptr<EntryList> entries_;
  int32_t method_ = MethodZlib;
  std::optional<std::string> path_;
  zemlo99::UniqueFd file_;
  bool created_ = false;
  bool read_only_ = false;
  std::array<uint8_t, zemlo99::kArchiveHeaderSize> header_{};
  mutable zemlo99::ArchiveError error_ = zemlo99::ArchiveError::None;
};
