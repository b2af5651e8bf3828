// archive_fault_support.h - what the archive fault tests share: running a
// piece of archive work under a file-size limit, in a child process or in
// this one, and checking an archive file against the entries it must hold.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

// One entry the archive must hold: its name and its content.
using ExpectedEntry = std::pair<std::string, Bytes>;

// prefix followed by n in decimal ("f12"). Built by appending: GCC 12 warns
// falsely (-Wrestrict) on "f" + std::to_string(n) once it is inlined.
std::string NumberedName(const char* prefix, int64_t n);

// Where a limit is put on the work:
// - kChildProcess: a child made with fork() under the system's file-size limit
//   (setrlimit, SIGXFSZ ignored so the write just fails); POSIX systems only.
// - kInProcess: in this process, through the archive's injected write limit
//   (SetFileWriteLimit, file_io.h); the only kind Windows has.
enum class LimitKind { kChildProcess, kInProcess };
std::string LimitKindName(LimitKind kind);
// The kinds this system can run.
std::vector<LimitKind> LimitKinds();

// Runs f so that no write reaches at or beyond `limit` bytes of a file, with
// the libraries' log discarded. f's result (0-255; kChildSetUpFailed is
// taken), or -1 when a child did not end normally.
inline constexpr int kChildSetUpFailed = 99;
int WithFileLimit(LimitKind kind, int64_t limit, const std::function<int()>& f);

// Empty when the archive at path opens and holds exactly these entries, in
// this order, each reading back byte for byte; otherwise what differs.
std::string CheckArchive(const std::string& path, const std::vector<ExpectedEntry>& entries);
