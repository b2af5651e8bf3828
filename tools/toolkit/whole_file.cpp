// whole_file.cpp - whole files through stdio, read in pieces up to a limit (a pipe or a
// growing file has no trustworthy size). The rename is the system's half
// (whole_file_posix.cpp, whole_file_win32.cpp).
#include "whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "too_large.h"

// From the system's half: a name part no other process or call uses at the same time.
std::string UniqueFileSuffix();

namespace {

// Moves whole files between disk and memory, with errors returned as one line of text. Both
// in-memory reads go through one template that enforces the size limit chunk by chunk, and the
// named-file read puts its own checks in front of it. Copying and atomic writing share a pattern:
// build a uniquely named partial file beside the target, rename it over, and remove the partial if
// a step fails.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Returns false whatever happens, so a caller can set the message and leave in one statement; a
// null error drops the text.
bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

// A failed call may leave errno at 0, which would read as success, so that case is reported as an
// I/O error.
std::string Reason(int code) { return std::strerror(code ? code : EIO); }

// Rounds to the nearest whole unit: 1.5 GiB gives "2 GiB". Below 1 MiB the exact count is shown,
// so 256 KiB gives "262144 bytes".
std::string SizeText(size_t bytes) {
  constexpr size_t kMiB = size_t{1} << 20, kGiB = size_t{1} << 30;
  if (bytes >= kGiB) return std::to_string((bytes + kGiB / 2) / kGiB) + " GiB";
  if (bytes >= kMiB) return std::to_string((bytes + kMiB / 2) / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

template <typename Container>
bool ReadInto(const std::string& path, Container* out, std::string* error, size_t max_bytes) {
  out->clear();
  errno = 0;
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) return Fail(error, "cannot read " + path + ": " + Reason(errno));
  char chunk[1 << 16];
  for (;;) {
    const size_t n = std::fread(chunk, 1, sizeof chunk, f.get());
    // The size held so far never exceeds max_bytes, so the subtraction cannot wrap. With a limit
    // of 100000, the first full chunk of 65536 leaves room for 34464 more; a file of exactly the
    // limit passes.
    if (n > max_bytes - out->size()) {
      out->clear();
      return Fail(error, "cannot read " + path + ": larger than " + SizeText(max_bytes));
    }
    out->insert(out->end(), chunk, chunk + n);
    // A short count means end of file or an error; ferror after the loop tells which.
    if (n < sizeof chunk) break;
  }
  if (std::ferror(f.get())) {
    out->clear();
    return Fail(error, "cannot read " + path + ": " + Reason(errno));
  }
  return true;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error,
                   size_t max_bytes) {
  return ReadInto(path, bytes, error, max_bytes);
}

bool ReadWholeFile(const std::string& path, std::string* text, std::string* error,
                   size_t max_bytes) {
  return ReadInto(path, text, error, max_bytes);
}

bool ReadNamedFile(const std::string& path, const char* what, size_t max_bytes,
                   std::vector<uint8_t>* bytes, std::string* error) {
  bytes->clear();
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  // A missing path passes this test on purpose of the order here: the read at the end then fails
  // and supplies the system's reason.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    return Fail(error, "cannot read " + path + ": not a regular file");
  const uintmax_t size = std::filesystem::file_size(path, ec);
  // Refuses early by the reported size; the same limit is applied again while reading, in case the
  // file grows meanwhile.
  if (!ec && size > max_bytes) return Fail(error, FileTooLargeText(path, what, max_bytes));
  return ReadWholeFile(path, bytes, error, max_bytes);
}

// Copied beside the target and renamed into place, so a failure leaves the target as
// it was (and the Windows C++ library's own overwriting copy is not needed).
bool CopyWholeFile(const std::string& from, const std::string& to, std::string* error) {
  const std::string partial = to + ".partial-" + UniqueFileSuffix();
  std::error_code ec;
  std::filesystem::copy_file(from, partial, ec);
  if (ec) {
    std::remove(partial.c_str());
    return Fail(error, "cannot copy " + from + " to " + to + ": " + ec.message());
  }
  if (!MoveIntoPlace(partial, to, true, error)) {
    std::remove(partial.c_str());
    return false;
  }
  return true;
}

bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string* error) {
  errno = 0;
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) return Fail(error, "cannot write " + path + ": " + Reason(errno));
  const bool wrote = size == 0 || std::fwrite(data, 1, size, f.get()) == size;
  // Saved before fclose, which can change errno. The close is checked as well, because buffered
  // bytes may only reach the disk there; release() keeps the File from closing twice.
  const int why = errno;
  if (std::fclose(f.release()) != 0 || !wrote)
    return Fail(error, "cannot write " + path + ": " + Reason(wrote ? errno : why));
  return true;
}

bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, bool replace,
                         std::string* error) {
  const std::string partial = path + ".partial-" + UniqueFileSuffix();
  // The rename is tried only after a complete write, so a failed write never touches the target.
  if (!WriteWholeFile(partial, bytes, error) || !MoveIntoPlace(partial, path, replace, error)) {
    std::remove(partial.c_str());
    return false;
  }
  return true;
}
