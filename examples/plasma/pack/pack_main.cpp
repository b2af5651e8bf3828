// pack_main.cpp - plasma-pack: makes the intro's archive from the picture and the
// module it writes in code.
//
//   plasma-pack plasma.ks        # exit 0 made, 1 failed, 2 wrong command line
//
// The picture is stored VORN-packed, the module as it is. The archive is made
// under a temporary name beside the target and renamed into place, so that a
// failed run never leaves half an archive.
#include <zemlo99/archive_error.h>
#include <zemlo99/archive_format.h>
#include <zemlo99/kistel_archive.h>
#include <zemlo99/log.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../plasma_layout.h"
#include "backdrop.h"
#include "tune.h"

namespace fs = std::filesystem;

namespace {

// The archive prints a dot per packed block; a packer that says nothing on success keeps quiet.
void DropProgress(zemlo99::LogLevel level, const char* text, size_t length, void*) {
  if (level == zemlo99::LogLevel::Error) std::fwrite(text, 1, length, stderr);
}

int Fail(const std::string& reason) {
  std::fprintf(stderr, "plasma-pack: %s\n", reason.c_str());
  return 1;
}

bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "plasma-pack: usage: plasma-pack ARCHIVE.ks\n");
    return 2;
  }
  zemlo99::SetLogHook(DropProgress, nullptr);
  const fs::path target = argv[1];
  const fs::path parts = target.string() + ".parts";
  const fs::path partial = target.string() + ".partial";
  std::error_code ignored;
  fs::remove_all(parts, ignored);
  fs::remove(partial, ignored);
  if (!fs::create_directory(parts, ignored)) return Fail("cannot make " + parts.string());

  struct Part {
    const char* name;
    std::vector<uint8_t> bytes;
    int32_t method;
  };
  const Part kParts[] = {{kBackdropName, DrawBackdrop(), MethodVorn},
                         {kTuneName, WriteTune(), MethodRaw}};

  KistelArchive archive;
  if (!archive.Open(partial.string().c_str()))
    return Fail(partial.string() + ": " + ArchiveErrorText(archive.LastError()));
  for (const Part& part : kParts) {
    const fs::path file = parts / part.name;
    if (!WriteFile(file, part.bytes)) return Fail("cannot write " + file.string());
    archive.SetMethod(part.method);
    if (!archive.Add(file.string().c_str(), "", false))
      return Fail(std::string("cannot add ") + part.name + ": " +
                  ArchiveErrorText(archive.LastError()));
  }
  archive.Close();
  fs::remove_all(parts, ignored);
  fs::remove(target, ignored);  // Windows renames onto no existing file
  fs::rename(partial, target, ignored);
  if (ignored) return Fail("cannot rename " + partial.string() + ": " + ignored.message());
  return 0;
}
