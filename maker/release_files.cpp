// release_files.cpp - the archive, the Windows zip, the web folder and its zip, the
// one-file page, in that order.
#include "release_files.h"

#include "web_page.h"
#include "windows_readme.h"
#include "zip_writer.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Takes the entries by value, so a caller can move a finished list in and MakeZip can consume it.
// The zip is appended to files only on success; a failure leaves whatever was appended before it.
bool Zip(std::vector<ZipEntry> entries, const std::string& path, std::vector<ReleaseFile>* files,
         std::string* error) {
  std::vector<uint8_t> zip;
  if (!MakeZip(std::move(entries), &zip)) {
    *error = "cannot make " + path + ": out of memory";
    return false;
  }
  files->push_back({path, std::move(zip)});
  return true;
}

}  // namespace

bool MakeReleaseFiles(const std::vector<uint8_t>& archive, const std::string& name,
                      const std::string& title, const ReleasePlayers& p,
                      std::vector<ReleaseFile>* files, std::string* error) {
  // Files are appended as each part is made, so after a false return the list can hold part of a
  // release; use it only on true.
  files->clear();
  files->push_back({"zemlo99.ks", archive});
  if (p.windows) {
    // Each entry's path starts with this folder, so the zip unpacks into one folder named after
    // the release. The entries with no bytes are folders.
    const std::string top = name + "/";
    if (!Zip({{top, {}},
              {top + "data/", {}},
              {top + name + ".exe", p.windows_exe},
              {top + "zemlo99.ks", archive},
              {top + "README.txt", Bytes(WindowsReadme(title, name))},
              {top + "LICENSES.txt", Bytes(WindowsNotices())}},
             name + "-windows.zip", files, error))
      return false;
  }
  if (p.web) {
    // The titled page serves twice: as the source of the one-file page and as the site's
    // index.html.
    const std::string page = WithTitle(p.page, title);
    std::string one;
    // Made before anything of the site is appended, so a refused page leaves no web files in the
    // list.
    if (!OneFilePage(page, p.script, p.wasm, std::string(archive.begin(), archive.end()), &one)) {
      *error = p.page_name + " is not the page this mkshow knows";
      return false;
    }
    const std::string top = name + "-web/";
    std::vector<ZipEntry> site = {{top, {}},
                                  {top + "data/", {}},
                                  {top + "data/files.txt", {}},
                                  {top + "index.html", Bytes(page)},
                                  {top + "zemlo99.js", Bytes(p.script)},
                                  {top + "zemlo99.wasm", Bytes(p.wasm)},
                                  {top + "zemlo99.ks", archive}};
    // Copies, because the same entries are moved into the zip on the next line; the two steps
    // cannot be swapped.
    for (const ZipEntry& e : site) files->push_back({e.path, e.bytes});
    if (!Zip(std::move(site), name + "-web.zip", files, error)) return false;
    files->push_back({name + ".html", Bytes(one)});
  }
  return true;
}
