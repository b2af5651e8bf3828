// kistel - the archive tool.
//
//   kistel create ARCHIVE
//   kistel add [--method vorn|raw|zlib] [--extra TEXT] [--check] ARCHIVE FILE...
//   kistel list [--tsv] ARCHIVE
//   kistel cat ARCHIVE NAME
//   kistel extract [-C DIR] ARCHIVE [NAME...]
//   kistel delete ARCHIVE NAME...
//   kistel vorn -c IN OUT | kistel vorn -d IN OUT
//
// Exit codes and messages are the tools' front door's (tool_main.h): 0 done,
// 1 failure ("kistel: what went wrong" on stderr), 2 usage error.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "archive_methods.h"
#include "kistel_archive.h"
#include "log.h"
#include "path_util.h"
#include "tool_main.h"
#include "vorn.h"
#include "whole_file.h"

using namespace zemlo99;

namespace {

// Carries out one subcommand on an archive, or codes a single file for vorn. main binds the
// options of all subcommands to one set of variables, and the callback given to ToolMain picks the
// handler for the subcommand that was parsed. Handlers return a ToolResult and stop at the first
// failure, without undoing the files or names already dealt with. Those that need an archive to
// exist go through OpenExisting. PrintLog and Add share g_line_open, which tells whether the
// library left a line unfinished.
std::string Why(const KistelArchive& archive) { return ArchiveErrorText(archive.LastError()); }

// The library's output goes where it always went; kistel only notes whether a
// progress line (the VORN dots) is still open, to end it after a failure too.
bool g_line_open = false;

// Trace text goes to standard output and other levels to standard error, flushed at once so that
// progress dots show as they come. After "..." the line counts as open, after "...\n" as closed;
// empty text and other levels leave the flag as it was.
void PrintLog(LogLevel level, const char* text, size_t length, void*) {
  std::FILE* stream = level == LogLevel::Trace ? stdout : stderr;
  std::fwrite(text, 1, length, stream);
  std::fflush(stream);
  if (level == LogLevel::Trace && length > 0) g_line_open = text[length - 1] != '\n';
}

// Any stat failure counts as absent, a folder that may not be searched included. A directory
// counts as existing.
bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// An existing archive, opened; never creates one.
ToolResult OpenExisting(KistelArchive& archive, const std::string& path) {
  // Open makes a missing archive, which Create relies on, so a mistyped path has to be caught
  // before the call.
  if (!Exists(path)) return ToolFailed(path + ": no such archive");
  if (!archive.Open(path.c_str())) return ToolFailed(path + ": " + Why(archive));
  return ToolDone();
}

// Flags that match no known method still give a printable cell: an unknown 9 becomes "none(9)".
std::string MethodName(uint32_t flags) {
  const StorageMethod* method = MethodForFlags(flags);
  return method ? method->name : "none(" + std::to_string(flags) + ")";
}

// Files larger than an archive entry can be are refused before they are read.
constexpr size_t kLargestFile = UINT32_MAX;

ToolResult WriteFile(const std::string& path, const uint8_t* data, size_t length) {
  std::string error;
  if (!WriteWholeFile(path, data, length, &error)) return ToolFailed(error);
  return ToolDone();
}

// Writes to the descriptor directly, so text still buffered in stdout is flushed first to keep the
// order. A short write continues from where it stopped, and zero bytes succeed without a write.
ToolResult WriteStdout(const uint8_t* data, size_t length) {
  std::fflush(stdout);
  for (size_t done = 0; done < length;) {
    const ssize_t put = write(STDOUT_FILENO, data + done, length - done);
    if (put <= 0) return ToolFailed("cannot write to standard output");
    done += size_t(put);
  }
  return ToolDone();
}

ToolResult Create(const std::string& path) {
  if (Exists(path)) return ToolFailed(path + " already exists");
  KistelArchive archive;
  if (!archive.Open(path.c_str())) return ToolFailed("cannot create " + path + ": " + Why(archive));
  // Open also succeeds on an archive that is already there, for instance one that appeared after
  // the Exists test. That must not be reported as created.
  if (!archive.WasCreated()) return ToolFailed("cannot create " + path);
  return ToolDone();
}

// Files go in one by one in the order given. If the third of five fails, the first two have been
// added and the last two are not tried.
ToolResult Add(const std::string& path, const std::string& method, const std::string& extra,
               bool check, const std::vector<std::string>& files) {
  KistelArchive archive;
  if (ToolResult opened = OpenExisting(archive, path); !opened.Ok()) return opened;
  if (archive.IsReadOnly()) return ToolFailed(path + " is read-only");
  archive.SetMethod(MethodNamed(method)->flag);  // the parser took only the table's names
  for (const std::string& file : files) {
    // Cleared for each file, so that an open line from the one before cannot cause an extra line
    // break.
    g_line_open = false;
    const bool added = archive.Add(file.c_str(), extra.c_str(), check);
    // The dots come without a line break. A success ends their line; a failure does so only if one
    // is open, so the error message starts on a fresh line.
    if (method == "vorn" && (added || g_line_open)) std::printf("\n");
    if (added) continue;
    switch (archive.LastError()) {
      case ArchiveError::AlreadyPresent:
        // Entries go by base name, so the message for "art/logo.bmp" names "logo.bmp".
        return ToolFailed(BaseName(NormalizeSeparators(file, '/')) + " is already in " + path);
      case ArchiveError::NotFound:
      case ArchiveError::AccessDenied:
        return ToolFailed("cannot read " + file + ": " + Why(archive));
      case ArchiveError::DoesNotCompress:
        return ToolFailed(file + ": zlib cannot store this file: " + Why(archive) +
                          "; use --method raw or vorn");
      default:
        return ToolFailed("cannot add " + file + " to " + path + ": " + Why(archive));
    }
  }
  return ToolDone();
}

// The tab-separated form has no header and gives the flags as a number, for scripts; the table
// shows the method's name instead.
ToolResult List(const std::string& path, bool tsv) {
  KistelArchive archive;
  if (ToolResult opened = OpenExisting(archive, path); !opened.Ok()) return opened;
  const EntryList& entries = *archive.Entries();
  if (!tsv)
    std::printf("%-24s %10s %10s %-8s %10s  %s\n", "Name", "Size", "Packed", "Method", "Offset",
                "Extra");
  for (int32_t i = 0; i < entries.Count(); ++i) {
    const KistelEntry& e = *entries.At(i);
    if (tsv)
      std::printf("%s\t%u\t%u\t%u\t%d\t%s\n", e.Name.c_str(), e.Originalsize, e.Packedsize, e.Flags,
                  e.Offset, e.Extra.c_str());
    else
      std::printf("%-24s %10u %10u %-8s %10d  %s\n", e.Name.c_str(), e.Originalsize, e.Packedsize,
                  MethodName(e.Flags).c_str(), e.Offset, e.Extra.c_str());
  }
  return ToolDone();
}

ToolResult ReadEntry(const KistelArchive& archive, const std::string& path, const std::string& name,
                     OwnedBuffer* data, size_t* length) {
  *data = archive.Read(name.c_str(), *length);
  // The buffer decides success, not the length, so an entry of length 0 is no failure as long as a
  // buffer came back.
  if (*data) return ToolDone();
  if (archive.LastError() == ArchiveError::NotFound) return ToolFailed(name + " is not in " + path);
  return ToolFailed(name + " in " + path + " is unreadable: " + Why(archive));
}

ToolResult Cat(const std::string& path, const std::string& name) {
  KistelArchive archive;
  if (ToolResult opened = OpenExisting(archive, path); !opened.Ok()) return opened;
  OwnedBuffer data;
  size_t length = 0;
  if (ToolResult read = ReadEntry(archive, path, name, &data, &length); !read.Ok()) return read;
  return WriteStdout(data.get(), length);
}

// dir and names are taken by value because both are completed here: no names means every entry, in
// the archive's order.
ToolResult Extract(const std::string& path, std::string dir, std::vector<std::string> names) {
  KistelArchive archive;
  if (ToolResult opened = OpenExisting(archive, path); !opened.Ok()) return opened;
  if (names.empty())
    for (int32_t i = 0; i < archive.Entries()->Count(); ++i)
      names.push_back(archive.Entries()->At(i)->Name);
  // This must come before the back() call, which needs a non-empty string. The result ends in a
  // slash: "" becomes "./", "out" becomes "out/", and "out/" stays.
  if (dir.empty()) dir = ".";
  if (dir.back() != '/') dir += '/';
  for (const std::string& name : names) {
    // Names may come from the archive itself and are appended to dir as they are, so each is
    // tested before anything is read or written for it.
    if (!IsPlainFileName(name))
      return ToolFailed("refusing to extract \"" + name + "\": not a plain file name");
    OwnedBuffer data;
    size_t length = 0;
    if (ToolResult read = ReadEntry(archive, path, name, &data, &length); !read.Ok()) return read;
    if (ToolResult wrote = WriteFile(dir + name, data.get(), length); !wrote.Ok()) return wrote;
  }
  return ToolDone();
}

// Names are deleted one at a time; when one fails, those before it are already gone from the
// archive.
ToolResult Delete(const std::string& path, const std::vector<std::string>& names) {
  KistelArchive archive;
  if (ToolResult opened = OpenExisting(archive, path); !opened.Ok()) return opened;
  if (archive.IsReadOnly()) return ToolFailed(path + " is read-only");
  for (const std::string& name : names) {
    if (archive.Delete(name.c_str())) continue;
    if (archive.LastError() == ArchiveError::NotFound)
      return ToolFailed(name + " is not in " + path);
    return ToolFailed("could not delete " + name + " from " + path + ": " + Why(archive));
  }
  return ToolDone();
}

ToolResult Vorn(bool encode, const std::string& in, const std::string& out) {
  // One read into memory: a mapped file would end the process with SIGBUS if
  // someone cut the file short while it is being coded.
  std::vector<uint8_t> input;
  std::string error;
  if (!ReadWholeFile(in, &input, &error, kLargestFile)) return ToolFailed(error);
  const uint8_t* const data = input.data();
  const size_t size = input.size();
  if (encode) {
    size_t length = 0;
    // The limit given to ReadWholeFile is UINT32_MAX, so this cast loses nothing.
    OwnedBuffer stream = VornEncode(data, uint32_t(size), length);
    // Ends the encoder's line of dots, before the null test so that an error message starts on its
    // own line too.
    std::printf("\n");
    if (!stream) return ToolFailed("out of memory");
    return WriteFile(out, stream.get(), length);
  }
  uint32_t length = 0;
  OwnedBuffer content = VornDecode(data, size, length);
  if (!content) return ToolFailed(in + ": not a valid VORN stream");
  return WriteFile(out, content.get(), length);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"kistel - create, fill, list and read Kistel archives"};
  // Exactly one subcommand must be given; the callback's last line depends on it.
  app.require_subcommand(1);

  // Subcommands share these variables, which is possible because only one runs. The parser and the
  // callback hold references to them, so they must outlive the ToolMain call.
  std::string archive_path, name, method = "zlib", extra, dir, in, out;
  std::vector<std::string> files, names;
  bool check = false, tsv = false, compress = false, decompress = false;

  auto* create = app.add_subcommand("create", "new empty archive; fails if it exists");
  create->add_option("ARCHIVE", archive_path)->required();

  auto* add = app.add_subcommand("add", "add files as new entries (names are their base names)");
  std::vector<std::string> method_names;
  // The allowed names come from the table itself, so a new row can be chosen without a change
  // here. Add dereferences the lookup of this name unchecked. The parser tests only values that
  // were typed, so the default "zlib" must be in the table as well.
  for (const StorageMethod& row : StorageMethods()) method_names.push_back(row.name);
  add->add_option("--method", method, "storage method (default zlib)")
      ->check(CLI::IsMember(method_names));
  add->add_option("--extra", extra, "free text stored with each entry");
  add->add_flag("--check", check, "store raw whatever compression makes bigger");
  add->add_option("ARCHIVE", archive_path)->required();
  add->add_option("FILE", files)->required();

  auto* list = app.add_subcommand("list", "list the entries");
  list->add_flag("--tsv", tsv, "NAME ORIGINALSIZE PACKEDSIZE FLAGS OFFSET EXTRA, tab-separated");
  list->add_option("ARCHIVE", archive_path)->required();

  auto* cat = app.add_subcommand("cat", "write an entry's content to standard output");
  cat->add_option("ARCHIVE", archive_path)->required();
  cat->add_option("NAME", name)->required();

  auto* extract =
      app.add_subcommand("extract", "write entries to files (all when no NAME is given)");
  extract->add_option("-C", dir, "target directory (default: current)");
  extract->add_option("ARCHIVE", archive_path)->required();
  extract->add_option("NAME", names);

  auto* del = app.add_subcommand("delete", "delete entries, compacting the file");
  del->add_option("ARCHIVE", archive_path)->required();
  del->add_option("NAME", names)->required();

  auto* vorn =
      app.add_subcommand("vorn", "compress (-c) or decompress (-d) one file as a VORN stream");
  auto* c = vorn->add_flag("-c", compress, "file -> VORN stream");
  // Giving both flags is refused by the parser; giving neither is caught in the callback.
  vorn->add_flag("-d", decompress, "VORN stream -> file")->excludes(c);
  vorn->add_option("IN", in)->required();
  vorn->add_option("OUT", out)->required();

  return ToolMain("kistel", app, argc, argv, [&]() -> ToolResult {
    if (vorn->parsed() && !compress && !decompress) return ToolUsage("vorn needs -c or -d");
    // Set before any handler runs, so that Add can rely on g_line_open.
    SetLogHook(PrintLog, nullptr);
    if (create->parsed()) return Create(archive_path);
    if (add->parsed()) return Add(archive_path, method, extra, check, files);
    if (list->parsed()) return List(archive_path, tsv);
    if (cat->parsed()) return Cat(archive_path, name);
    if (extract->parsed()) return Extract(archive_path, dir, names);
    if (del->parsed()) return Delete(archive_path, names);
    // With the other five ruled out, the subcommand is vorn, and compress alone tells the
    // direction because one of the two flags is set.
    return Vorn(compress, in, out);
  });
}
