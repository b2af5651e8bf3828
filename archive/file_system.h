// file_system.h - the program's one archive and loading files by name.
//
//   if (!FileSystemInit("zemlo99.ks", "data/")) ...   // opens, or creates, the archive
//   int32_t length = 0;
//   zemlo99::OwnedBuffer bytes = FileLoad("bg.tga", length);   // archive first, then data/bg.tga
//   if (!bytes) ...                                   // found in neither place
//
// FileLoad logs through DebugPrint when it falls back to the disk ("... not
// found in archive, loading from ...") and when the disk has nothing either.
// Results are values: bool, or a buffer that is null for nothing.
#pragma once

#include <cstdint>

#include "buffer.h"
#include "kistel_archive.h"

// Opened by FileSystemInit, closed at program exit.
extern KistelArchive GlobalArchive;

bool FileSystemInit(const char* archive_path, const char* fallback_dir);

namespace zemlo99 {

// The same for an installed show: the archive must exist and is opened for
// reading only, so nothing is ever created or written beside it.
bool FileSystemInitReadOnly(const char* archive_path, const char* fallback_dir);

}  // namespace zemlo99

// The whole file in a new buffer; length is set only on success.
zemlo99::OwnedBuffer FileLoad(const char* name, int32_t& length);
