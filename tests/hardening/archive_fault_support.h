// archive_fault_support.h - what the archive fault tests share: running a
// piece of archive work in a child process under a file-size limit, and
// checking an archive file against the entries it must hold.
#pragma once

#include <sys/resource.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

// One entry the archive must hold: its name and its content.
using ExpectedEntry = std::pair<std::string, Bytes>;

// Runs f in a child that may not write at or beyond `limit` bytes of any file
// (SIGXFSZ ignored, so the write just fails), with the libraries' log
// discarded. The child's exit code, f's result (0-255; kChildSetUpFailed is
// taken), or -1 when it did not end normally.
inline constexpr int kChildSetUpFailed = 99;
int InChildWithFileLimit(rlim_t limit, const std::function<int()>& f);

// Empty when the archive at path opens and holds exactly these entries, in
// this order, each reading back byte for byte; otherwise what differs.
std::string CheckArchive(const std::string& path, const std::vector<ExpectedEntry>& entries);
