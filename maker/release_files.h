// release_files.h - the files of a release, made from the show's archive and the
// players' own files: everything an organiser sends out but the video and the sums.
//
//   ReleasePlayers players;
//   players.windows_exe = exe_bytes;                     // empty: no Windows zip
//   players.page = page_text; players.script = js; players.wasm = wasm_bytes;   // the site
//   players.page_name = "build-web/site/index.html";    // for messages
//   std::vector<ReleaseFile> files;
//   if (!MakeReleaseFiles(archive, "blabaer-2027", "Blåbær 2027", players, &files, &error)) ...
//
// The paths, relative to the release's folder: zemlo99.ks; NAME-windows.zip (NAME/
// with NAME.exe, zemlo99.ks, README.txt, LICENSES.txt and an empty data/); NAME-web/ (index.html
// titled, zemlo99.js, zemlo99.wasm, zemlo99.ks, data/files.txt empty) and NAME-web.zip
// of it; NAME.html, the one-file page. Folders are paths ending in '/'. The zips are
// deterministic (zip_writer.h), so the same inputs give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ReleasePlayers {
  bool windows = false;  // make the Windows zip from windows_exe
  std::vector<uint8_t> windows_exe;
  bool web = false;  // make the web folder, its zip and the one-file page
  std::string page, script, wasm;
  std::string page_name;  // where the page came from, as the refusal names it
};

struct ReleaseFile {
  std::string path;
  std::vector<uint8_t> bytes;
};

// False with a one-line reason when the page is not the one this maker knows.
bool MakeReleaseFiles(const std::vector<uint8_t>& archive, const std::string& name,
                      const std::string& title, const ReleasePlayers& players,
                      std::vector<ReleaseFile>* files, std::string* error);
