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
// Exit codes: 0 done, 1 failure ("kistel: what went wrong" on stderr), 2 usage error.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "file_io.h"
#include "kistel_archive.h"
#include "path_util.h"
#include "vorn.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

struct Failure {
  std::string message;
};

[[noreturn]] void Fail(const std::string& message) { throw Failure{message}; }

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// An existing archive, opened; never creates one.
void OpenExisting(KistelArchive& archive, const std::string& path) {
  if (!Exists(path)) Fail(path + ": no such archive");
  if (!archive.Open(path.c_str())) Fail(path + ": not a valid archive, or unreadable");
}

std::string MethodName(uint32_t flags) {
  if (flags & MethodRaw) return "raw";
  if (flags & MethodVorn) return "vorn";
  if (flags & MethodZlib) return "zlib";
  return "none(" + std::to_string(flags) + ")";
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  const int64_t length = fd ? FileLength(fd.get()) : -1;
  if (length < 0 || length > UINT32_MAX) Fail("cannot read " + path);
  std::vector<uint8_t> data(static_cast<size_t>(length));
  if (ReadAt(fd.get(), data.data(), data.size(), 0) != data.size()) Fail("cannot read " + path);
  return data;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t length) {
  UniqueFd fd(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!fd || WriteAt(fd.get(), data, length, 0) != length) Fail("cannot write " + path);
}

void WriteStdout(const uint8_t* data, size_t length) {
  std::fflush(stdout);
  for (size_t done = 0; done < length;) {
    const ssize_t put = write(STDOUT_FILENO, data + done, length - done);
    if (put <= 0) Fail("cannot write to standard output");
    done += size_t(put);
  }
}

void Create(const std::string& path) {
  if (Exists(path)) Fail(path + " already exists");
  KistelArchive archive;
  if (!archive.Open(path.c_str()) || !archive.WasCreated()) Fail("cannot create " + path);
}

void Add(const std::string& path, const std::string& method, const std::string& extra, bool check,
         const std::vector<std::string>& files) {
  static const std::map<std::string, int32_t> kMethods = {
      {"vorn", MethodVorn}, {"raw", MethodRaw}, {"zlib", MethodZlib}};
  KistelArchive archive;
  OpenExisting(archive, path);
  if (archive.IsReadOnly()) Fail(path + " is read-only");
  archive.SetMethod(kMethods.at(method));
  for (const std::string& file : files) {
    const std::string name = BaseName(NormalizeSeparators(file, '/'));
    if (archive.Find(name.c_str()) >= 0) Fail(name + " is already in " + path);
    if (access(file.c_str(), R_OK) != 0) Fail("cannot read " + file);
    const bool added = archive.Add(file.c_str(), extra.c_str(), check);
    if (method == "vorn") std::printf("\n");
    if (!added && method == "zlib")
      Fail(file + ": zlib cannot store this file (too small or does not compress); use --method raw or vorn");
    if (!added) Fail("cannot add " + file + " to " + path);
  }
}

void List(const std::string& path, bool tsv) {
  KistelArchive archive;
  OpenExisting(archive, path);
  const EntryList& entries = *archive.Entries();
  if (!tsv) std::printf("%-24s %10s %10s %-8s %10s  %s\n", "Name", "Size", "Packed", "Method", "Offset", "Extra");
  for (int32_t i = 0; i < entries.Count(); ++i) {
    const KistelEntry& e = *entries.At(i);
    if (tsv)
      std::printf("%s\t%u\t%u\t%u\t%d\t%s\n", e.Name.c_str(), e.Originalsize, e.Packedsize, e.Flags, e.Offset,
                  e.Extra.c_str());
    else
      std::printf("%-24s %10u %10u %-8s %10d  %s\n", e.Name.c_str(), e.Originalsize, e.Packedsize,
                  MethodName(e.Flags).c_str(), e.Offset, e.Extra.c_str());
  }
}

OwnedBuffer ReadEntry(const KistelArchive& archive, const std::string& path, const std::string& name) {
  if (archive.Find(name.c_str()) < 0) Fail(name + " is not in " + path);
  OwnedBuffer data = archive.Read(name.c_str());
  if (!data) Fail(name + " in " + path + " is unreadable (damaged or of unknown method)");
  return data;
}

void Cat(const std::string& path, const std::string& name) {
  KistelArchive archive;
  OpenExisting(archive, path);
  OwnedBuffer data = ReadEntry(archive, path, name);
  WriteStdout(data.get(), size_t(archive.EntrySize(name.c_str())));
}

void Extract(const std::string& path, std::string dir, std::vector<std::string> names) {
  KistelArchive archive;
  OpenExisting(archive, path);
  if (names.empty())
    for (int32_t i = 0; i < archive.Entries()->Count(); ++i) names.push_back(archive.Entries()->At(i)->Name);
  if (dir.empty()) dir = ".";
  if (dir.back() != '/') dir += '/';
  for (const std::string& name : names) {
    if (!IsPlainFileName(name)) Fail("refusing to extract \"" + name + "\": not a plain file name");
    ReadEntry(archive, path, name);
    if (!archive.Extract(name.c_str(), dir.c_str())) Fail("cannot write " + dir + name);
  }
}

void Delete(const std::string& path, const std::vector<std::string>& names) {
  KistelArchive archive;
  OpenExisting(archive, path);
  if (archive.IsReadOnly()) Fail(path + " is read-only");
  for (const std::string& name : names) {
    if (archive.Find(name.c_str()) < 0) Fail(name + " is not in " + path);
    if (!archive.Delete(name.c_str())) Fail("could not delete " + name + " from " + path);
  }
}

void Vorn(bool encode, const std::string& in, const std::string& out) {
  const std::vector<uint8_t> data = ReadFile(in);
  if (encode) {
    size_t length = 0;
    OwnedBuffer stream = VornEncode(data.data(), uint32_t(data.size()), length);
    std::printf("\n");
    if (!stream) Fail("out of memory");
    WriteFile(out, stream.get(), length);
    return;
  }
  uint32_t length = 0;
  OwnedBuffer content = VornDecode(data.data(), data.size(), length);
  if (!content) Fail(in + ": not a valid VORN stream");
  WriteFile(out, content.get(), length);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"kistel - create, fill, list and read Kistel archives", "kistel"};
  app.require_subcommand(1);

  std::string archive_path, name, method = "zlib", extra, dir, in, out;
  std::vector<std::string> files, names;
  bool check = false, tsv = false, compress = false, decompress = false;

  auto* create = app.add_subcommand("create", "new empty archive; fails if it exists");
  create->add_option("ARCHIVE", archive_path)->required();

  auto* add = app.add_subcommand("add", "add files as new entries (names are their base names)");
  add->add_option("--method", method, "storage method (default zlib)")
      ->check(CLI::IsMember({"vorn", "raw", "zlib"}));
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

  auto* extract = app.add_subcommand("extract", "write entries to files (all when no NAME is given)");
  extract->add_option("-C", dir, "target directory (default: current)");
  extract->add_option("ARCHIVE", archive_path)->required();
  extract->add_option("NAME", names);

  auto* del = app.add_subcommand("delete", "delete entries, compacting the file");
  del->add_option("ARCHIVE", archive_path)->required();
  del->add_option("NAME", names)->required();

  auto* vorn = app.add_subcommand("vorn", "compress (-c) or decompress (-d) one file as a VORN stream");
  auto* c = vorn->add_flag("-c", compress, "file -> VORN stream");
  vorn->add_flag("-d", decompress, "VORN stream -> file")->excludes(c);
  vorn->add_option("IN", in)->required();
  vorn->add_option("OUT", out)->required();

  try {
    app.parse(argc, argv);
    if (vorn->parsed() && !compress && !decompress) throw CLI::RequiredError("-c or -d");
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", app.help().c_str());
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    std::printf("%s", app.help("", CLI::AppFormatMode::All).c_str());
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "kistel: %s (see kistel --help)\n", e.what());
    return kExitUsage;
  }

  try {
    if (create->parsed()) Create(archive_path);
    if (add->parsed()) Add(archive_path, method, extra, check, files);
    if (list->parsed()) List(archive_path, tsv);
    if (cat->parsed()) Cat(archive_path, name);
    if (extract->parsed()) Extract(archive_path, dir, names);
    if (del->parsed()) Delete(archive_path, names);
    if (vorn->parsed()) Vorn(compress, in, out);
  } catch (const Failure& failure) {
    std::fflush(stdout);
    std::fprintf(stderr, "kistel: %s\n", failure.message.c_str());
    return kExitFailure;
  }
  return 0;
}
