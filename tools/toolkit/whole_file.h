// whole_file.h - a whole file in or out in one call, and a file put in its place only
// once it is complete.
//
//   std::vector<uint8_t> bytes;
//   std::string error;
//   if (!ReadWholeFile("in.anm", &bytes, &error)) Fail(error);   // "cannot read in.anm: ..."
//   if (!WriteFileAtomically("show.ks", bytes, true, &error)) Fail(error);
//
// WriteFileAtomically writes a temporary file beside the target and renames it into
// place, so a reader never sees half a file and a failure leaves the old one as it
// was. MoveIntoPlace is that rename alone, for a file made some other way; without
// `replace` an existing target is an error ("exists"), never overwritten.
//
// For tools and tests only: the intro never links this library. Errors are values:
// false, with one line "cannot read PATH: reason" (or write) in `error` when given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The most ReadWholeFile takes unless told otherwise: more is refused, not allocated.
constexpr size_t kWholeFileLimit = size_t{1} << 30;

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes,
                   std::string* error = nullptr, size_t max_bytes = kWholeFileLimit);
bool ReadWholeFile(const std::string& path, std::string* text, std::string* error = nullptr,
                   size_t max_bytes = kWholeFileLimit);

// A file a user named, as a file of kind `what` ("an invitation text"): only a regular
// file is read (a device or a pipe may never end: "cannot read PATH: not a regular
// file"), and one larger than max_bytes is refused before it is read ("PATH is larger
// than 256 KiB, the most an invitation text may take").
bool ReadNamedFile(const std::string& path, const char* what, size_t max_bytes,
                   std::vector<uint8_t>* bytes, std::string* error);

// Replaces the file in place (created or truncated, then written).
bool WriteWholeFile(const std::string& path, const void* data, size_t size,
                    std::string* error = nullptr);
inline bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes,
                           std::string* error = nullptr) {
  return WriteWholeFile(path, bytes.data(), bytes.size(), error);
}

// Copies `from` to `to`, replacing it once the copy is whole: "cannot copy FROM to TO:
// reason"; a failure leaves `to` as it was.
bool CopyWholeFile(const std::string& from, const std::string& to, std::string* error);

bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, bool replace,
                         std::string* error = nullptr);

// Renames `from` to `to`. Without `replace`, an existing `to` fails with
// *already_exists set (when given) and is left alone.
bool MoveIntoPlace(const std::string& from, const std::string& to, bool replace,
                   std::string* error = nullptr, bool* already_exists = nullptr);
