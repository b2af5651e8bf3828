// zip_writer.h - a zip file made in memory (minizip), the same bytes for the same
// entries on every run.
//
//   std::vector<ZipEntry> entries = {{"party/", {}}, {"party/README.txt", readme}};
//   std::vector<uint8_t> zip;
//   if (!MakeZip(entries, &zip)) ...
//
// Entries are written sorted by path whatever their order here, all dated 1980-01-01
// 00:00, deflated at zlib's default level, with Unix permissions (files 0644, folders
// 0755, ".exe" files 0755). A path ending in '/' is a folder and holds no bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ZipEntry {
  std::string path;  // '/' between folders
  std::vector<uint8_t> bytes;
};

// False only when minizip fails (memory); *zip is then empty.
bool MakeZip(std::vector<ZipEntry> entries, std::vector<uint8_t>* zip);
