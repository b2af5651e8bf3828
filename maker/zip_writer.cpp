// zip_writer.cpp - minizip writing through a file of our own in memory: its I/O
// callbacks grow a byte vector, and it seeks back to fill each entry's sizes in.
#include "zip_writer.h"

#include <minizip/zip.h>

#include <algorithm>
#include <cstring>

namespace {

// Builds a zip archive in a byte vector by giving minizip a set of I/O callbacks in place of a
// disk file. MakeZip hands a MemoryFile to minizip as the opaque pointer, Open returns it as the
// stream, and the other callbacks work on its vector and position. The vector is borrowed, so it
// has to outlive the archive handle.
struct MemoryFile {
  std::vector<uint8_t>* bytes;
  size_t at = 0;
};

voidpf Open(voidpf opaque, const void*, int) { return opaque; }

uLong Read(voidpf, voidpf stream, void* buf, uLong size) {
  auto* f = static_cast<MemoryFile*>(stream);
  // The inner min keeps the subtraction from wrapping when a seek has left the position past the
  // end; such a read returns 0 bytes.
  const size_t n = std::min<size_t>(size, f->bytes->size() - std::min(f->at, f->bytes->size()));
  if (n) std::memcpy(buf, f->bytes->data() + f->at, n);
  f->at += n;
  return static_cast<uLong>(n);
}

uLong Write(voidpf, voidpf stream, const void* buf, uLong size) {
  auto* f = static_cast<MemoryFile*>(stream);
  // Grows only when the write passes the end, so writing after a seek back overwrites in place and
  // keeps what follows.
  if (f->bytes->size() < f->at + size) f->bytes->resize(f->at + size);
  if (size) std::memcpy(f->bytes->data() + f->at, buf, size);
  f->at += size;
  return size;
}

ZPOS64_T Tell(voidpf, voidpf stream) { return static_cast<MemoryFile*>(stream)->at; }

long Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* f = static_cast<MemoryFile*>(stream);
  const ZPOS64_T base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? f->at
                        : origin == ZLIB_FILEFUNC_SEEK_END ? f->bytes->size()
                                                           : 0;
  f->at = static_cast<size_t>(base + offset);
  return 0;
}

int Close(voidpf, voidpf) { return 0; }
int Error(voidpf, voidpf) { return 0; }

constexpr uLong kMadeOnUnix = 3 << 8 | 20;  // made on Unix, zip version 2.0
// The Unix mode sits in the upper 16 bits; the unsigned suffix matters because 0100644 shifted by
// 16 exceeds a signed 32-bit int.
constexpr uLong kFile = 0100644u << 16;
constexpr uLong kProgram = 0100755u << 16;
constexpr uLong kFolder = 040755u << 16 | 0x10;  // and the MS-DOS folder bit

bool EndsWith(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

}  // namespace

bool MakeZip(std::vector<ZipEntry> entries, std::vector<uint8_t>* zip) {
  // A folder's path is a prefix of the paths inside it, so sorting also puts "party/" before
  // "party/README.txt".
  std::sort(entries.begin(), entries.end(),
            [](const ZipEntry& a, const ZipEntry& b) { return a.path < b.path; });
  std::vector<uint8_t> out;
  MemoryFile file{&out};
  zlib_filefunc64_def io{Open, Read, Write, Tell, Seek, Close, Error, &file};
  zipFile z = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &io);
  if (!z) return false;
  bool ok = true;
  for (const ZipEntry& e : entries) {
    const bool folder = !e.path.empty() && e.path.back() == '/';
    zip_fileinfo info{};
    // The month and time stay zero from the initialiser, and month 0 is January. A fixed date
    // keeps the clock out of the output.
    info.tmz_date.tm_year = 1980;
    info.tmz_date.tm_mday = 1;
    info.external_fa = folder ? kFolder : EndsWith(e.path, ".exe") ? kProgram : kFile;
    // The chain stops at the first step that fails. Folders are stored without compression, and
    // any bytes they carry are ignored.
    ok =
        zipOpenNewFileInZip4_64(z, e.path.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                folder ? 0 : Z_DEFLATED, folder ? 0 : Z_DEFAULT_COMPRESSION, 0,
                                -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, kMadeOnUnix, 0,
                                0) == ZIP_OK &&
        (folder || e.bytes.empty() ||
         zipWriteInFileInZip(z, e.bytes.data(), static_cast<unsigned>(e.bytes.size())) == ZIP_OK) &&
        zipCloseFileInZip(z) == ZIP_OK;
    if (!ok) break;
  }
  // zipClose stands first so that it runs even after a failed entry: it writes the central
  // directory and frees the handle. Only afterwards may the vector be moved out.
  ok = zipClose(z, nullptr) == ZIP_OK && ok;
  zip->clear();
  if (ok) *zip = std::move(out);
  return ok;
}
