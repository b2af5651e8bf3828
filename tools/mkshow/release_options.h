// release_options.h - what a release is asked to hold, and where its players were found.
#pragma once

#include <string>

struct ReleaseOptions {
  std::string dir;
  std::string name;   // file names' stem
  std::string title;  // the web page's title: the invitation's first heading
  bool force = false;
  bool windows = true;
  bool web = true;
  bool video = true;
};

// Where the players were found: the Windows intro and the browser build's folder
// (index.html, zemlo99.js, zemlo99.wasm).
struct Players {
  std::string windows_exe;
  std::string web_dir;
};
