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

class KistelArchive {
 public:
  bool Open(const char* path);
  // Opens an existing archive for reading only: never creates or writes the file.
  bool OpenReadOnly(const char* path);
  bool Close();  // always true; harmless on a closed archive

  int32_t Find(const char* name) const;
  zemlo99::OwnedBuffer Read(const char* name) const;
  // The same, and on success the content's length (its Originalsize).
  zemlo99::OwnedBuffer Read(const char* name, size_t& length) const;
  int64_t EntrySize(const char* name) const;
  bool IsOpen() const { return bool(file_); }
  bool IsReadOnly() const { return read_only_; }
  bool WasCreated() const { return created_; }
  const EntryList* Entries() const { return entries_.get(); }
  // The 64 bytes of the header as they stand in the file.
  const uint8_t* HeaderImage() const { return header_.data(); }
  // Why the last call that can fail failed; None when it succeeded.
  zemlo99::ArchiveError LastError() const { return error_; }

  // Maintenance.
  void SetMethod(int32_t method) { method_ = method; }
  int32_t Method() const { return method_; }
  bool Add(const char* path, const char* extra, bool check);
  bool Delete(const char* name);
  bool DeleteAt(int32_t index);
  bool Extract(const char* name, const char* directory) const;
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
