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
// Commands return bool; the command-line parser's own exceptions stay in main.
#include <fcntl.h>
#include <sys/mman.h>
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

// Reports a failure on standard error; always false, for `return Fail(...)`.
bool Fail(const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "kistel: %s\n", message.c_str());
  return false;
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// An existing archive, opened; never creates one.
bool OpenExisting(KistelArchive& archive, const std::string& path) {
  if (!Exists(path)) return Fail(path + ": no such archive");
  if (!archive.Open(path.c_str())) return Fail(path + ": not a valid archive, or unreadable");
  return true;
}

std::string MethodName(uint32_t flags) {
  if (flags & MethodRaw) return "raw";
  if (flags & MethodVorn) return "vorn";
  if (flags & MethodZlib) return "zlib";
  return "none(" + std::to_string(flags) + ")";
}

bool WriteFile(const std::string& path, const uint8_t* data, size_t length) {
  UniqueFd fd(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!fd || WriteAt(fd.get(), data, length, 0) != length) return Fail("cannot write " + path);
  return true;
}

bool WriteStdout(const uint8_t* data, size_t length) {
  std::fflush(stdout);
  for (size_t done = 0; done < length;) {
    const ssize_t put = write(STDOUT_FILENO, data + done, length - done);
    if (put <= 0) return Fail("cannot write to standard output");
    done += size_t(put);
  }
  return true;
}

bool Create(const std::string& path) {
  if (Exists(path)) return Fail(path + " already exists");
  KistelArchive archive;
  if (!archive.Open(path.c_str()) || !archive.WasCreated()) return Fail("cannot create " + path);
  return true;
}

bool Add(const std::string& path, const std::string& method, const std::string& extra, bool check,
         const std::vector<std::string>& files) {
  static const std::map<std::string, int32_t> kMethods = {
      {"vorn", MethodVorn}, {"raw", MethodRaw}, {"zlib", MethodZlib}};
  KistelArchive archive;
  if (!OpenExisting(archive, path)) return false;
  if (archive.IsReadOnly()) return Fail(path + " is read-only");
  archive.SetMethod(kMethods.at(method));
  for (const std::string& file : files) {
    const std::string name = BaseName(NormalizeSeparators(file, '/'));
    if (archive.Find(name.c_str()) >= 0) return Fail(name + " is already in " + path);
    if (access(file.c_str(), R_OK) != 0) return Fail("cannot read " + file);
    const bool added = archive.Add(file.c_str(), extra.c_str(), check);
    if (method == "vorn") std::printf("\n");
    if (!added && method == "zlib")
      return Fail(file + ": zlib cannot store this file (too small or does not compress); use --method raw or vorn");
    if (!added) return Fail("cannot add " + file + " to " + path);
  }
  return true;
}

bool List(const std::string& path, bool tsv) {
  KistelArchive archive;
  if (!OpenExisting(archive, path)) return false;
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
  return true;
}

OwnedBuffer ReadEntry(const KistelArchive& archive, const std::string& path, const std::string& name) {
  if (archive.Find(name.c_str()) < 0) {
    Fail(name + " is not in " + path);
    return nullptr;
  }
  OwnedBuffer data = archive.Read(name.c_str());
  if (!data) Fail(name + " in " + path + " is unreadable (damaged or of unknown method)");
  return data;
}

bool Cat(const std::string& path, const std::string& name) {
  KistelArchive archive;
  if (!OpenExisting(archive, path)) return false;
  OwnedBuffer data = ReadEntry(archive, path, name);
  return data && WriteStdout(data.get(), size_t(archive.EntrySize(name.c_str())));
}

bool Extract(const std::string& path, std::string dir, std::vector<std::string> names) {
  KistelArchive archive;
  if (!OpenExisting(archive, path)) return false;
  if (names.empty())
    for (int32_t i = 0; i < archive.Entries()->Count(); ++i) names.push_back(archive.Entries()->At(i)->Name);
  if (dir.empty()) dir = ".";
  if (dir.back() != '/') dir += '/';
  for (const std::string& name : names) {
    if (!IsPlainFileName(name)) return Fail("refusing to extract \"" + name + "\": not a plain file name");
    if (!ReadEntry(archive, path, name)) return false;
    if (!archive.Extract(name.c_str(), dir.c_str())) return Fail("cannot write " + dir + name);
  }
  return true;
}

bool Delete(const std::string& path, const std::vector<std::string>& names) {
  KistelArchive archive;
  if (!OpenExisting(archive, path)) return false;
  if (archive.IsReadOnly()) return Fail(path + " is read-only");
  for (const std::string& name : names) {
    if (archive.Find(name.c_str()) < 0) return Fail(name + " is not in " + path);
    if (!archive.Delete(name.c_str())) return Fail("could not delete " + name + " from " + path);
  }
  return true;
}

// The input of `vorn`, mapped instead of copied: the coder reads it once, front
// to back, and a 4 MiB copy would cost as much again in fresh pages.
class MappedInput {
 public:
  ~MappedInput() {
    if (map_ != MAP_FAILED) munmap(map_, size_);
  }
  bool Open(const std::string& path) {
    UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    const int64_t length = fd ? FileLength(fd.get()) : -1;
    if (length < 0 || length > UINT32_MAX) return Fail("cannot read " + path);
    size_ = size_t(length);
    if (size_ == 0) return true;
    map_ = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd.get(), 0);
    if (map_ == MAP_FAILED) return Fail("cannot read " + path);
    return true;
  }
  const uint8_t* data() const { return map_ == MAP_FAILED ? &empty_ : static_cast<uint8_t*>(map_); }
  size_t size() const { return size_; }

 private:
  void* map_ = MAP_FAILED;
  size_t size_ = 0;
  uint8_t empty_ = 0;
};

bool Vorn(bool encode, const std::string& in, const std::string& out) {
  MappedInput input;
  if (!input.Open(in)) return false;
  const uint8_t* const data = input.data();
  const size_t size = input.size();
  if (encode) {
    size_t length = 0;
    OwnedBuffer stream = VornEncode(data, uint32_t(size), length);
    std::printf("\n");
    if (!stream) return Fail("out of memory");
    return WriteFile(out, stream.get(), length);
  }
  uint32_t length = 0;
  OwnedBuffer content = VornDecode(data, size, length);
  if (!content) return Fail(in + ": not a valid VORN stream");
  return WriteFile(out, content.get(), length);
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

  if (vorn->parsed() && !compress && !decompress) {
    std::fprintf(stderr, "kistel: vorn needs -c or -d (see kistel --help)\n");
    return kExitUsage;
  }

  bool done = false;
  if (create->parsed()) done = Create(archive_path);
  if (add->parsed()) done = Add(archive_path, method, extra, check, files);
  if (list->parsed()) done = List(archive_path, tsv);
  if (cat->parsed()) done = Cat(archive_path, name);
  if (extract->parsed()) done = Extract(archive_path, dir, names);
  if (del->parsed()) done = Delete(archive_path, names);
  if (vorn->parsed()) done = Vorn(compress, in, out);
  return done ? 0 : kExitFailure;
}
