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
/// @file
/// The program's one archive (GlobalArchive) and FileLoad: a file by name, from the archive or the
/// fallback folder.
#pragma once

#include <cstdint>

#include "buffer.h"
#include "kistel_archive.h"

/// The program's one archive, which FileLoad reads first: opened by
/// FileSystemInit, closed at program exit. Not synchronised: FileLoad and the
/// archive's calls on it belong to one thread at a time.
extern KistelArchive GlobalArchive;

/// Opens archive_path as GlobalArchive, creating an empty archive when no file is
/// there (and falling back to reading only when the file cannot be written), and
/// keeps a copy of fallback_dir, the folder FileLoad reads from when the archive
/// has no such entry: the file's name is appended to it, so it ends in a
/// separator ("data/"). False when the archive can be neither opened nor
/// created; GlobalArchive.LastError() tells why.
bool FileSystemInit(const char* archive_path, const char* fallback_dir);

namespace zemlo99 {

/// The same for an installed show: the archive must exist and is opened for
/// reading only, so nothing is ever created or written beside it. False when it
/// cannot be opened; GlobalArchive.LastError() tells why.
bool FileSystemInitReadOnly(const char* archive_path, const char* fallback_dir);

}  // namespace zemlo99

/// The whole file called name in a new buffer that the caller owns: the entry
/// of GlobalArchive when it has a readable one, else the file fallback_dir +
/// name on disk (logging "FileLoad() - NAME not found in archive, loading from
/// DIR" through DebugPrint first). Null, with a second line "FileLoad() - NAME
/// not found on disk!", when neither place has it. length is set to the
/// content's length on success only.
zemlo99::OwnedBuffer FileLoad(const char* name, int32_t& length);
