// folders.cpp - MakeFolder and ScratchFolder on std::filesystem, the same on every
// system: a new name is taken by create_directory, which never takes one that exists.
#include "folders.h"

#include <filesystem>
#include <random>

namespace fs = std::filesystem;

// Makes folders for the tools and reports failures as text instead of throwing. A ScratchFolder
// tries random names until create_directory makes a new one, and sets its path only then, so an
// empty path means failure both to Ok() and to the destructor.
bool MakeFolder(const std::string& path, std::string* error) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (!ec && fs::is_directory(path, ec)) return true;
  if (error)
    *error = "cannot make the folder " + path + ": " +
             (ec ? ec.message() : std::string("a file of that name is in the way"));
  return false;
}

ScratchFolder::ScratchFolder(const std::string& beside, const std::string& prefix) {
  fs::path parent = fs::path(beside).parent_path();
  if (parent.empty()) parent = ".";
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  // Both bounds are included: 62 characters and the closing zero make sizeof 63, so the last index
  // is 61.
  std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
  std::error_code ec;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = prefix;
    for (int i = 0; i < 6; ++i) name += kLetters[pick(random)];
    const fs::path candidate = parent / name;
    // False with no error means the folder already exists; a real error would meet the next name
    // too, so it ends the search.
    if (!fs::create_directory(candidate, ec)) {
      if (ec) break;
      continue;  // taken: another name
    }
    fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (ec) {
      fs::remove(candidate, ec);
      break;
    }
    path_ = candidate.string();
    return;
  }
  why_ = "cannot make a temporary folder beside " + beside + ": " +
         (ec ? ec.message() : std::string("every name tried was taken"));
}

ScratchFolder::~ScratchFolder() {
  // Errors while removing are dropped, as a destructor must not throw.
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);
}
