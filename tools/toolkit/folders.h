// folders.h - folders for a tool's work: one made with its parents, and a scratch
// folder of our own beside a target that goes away with all it holds.
//
//   std::string error;
//   if (!MakeFolder("release/data", &error)) Fail(error);  // "cannot make the folder ..."
//   ScratchFolder scratch("party.ks", ".mkshow-");         // ./.mkshow-k3Xq9z
//   if (!scratch.Ok()) Fail(scratch.Why());
//   ... write into scratch.Path(), rename the result into place ...
//
// A scratch folder stands beside its target, on the same file system, so a result
// made in it is renamed into place at once. Its name is the prefix and six random
// letters or digits, and it is never one that existed: made fresh, readable and
// writable by its owner alone.
//
// For tools and tests only: the intro never links this library. Errors are values:
// false, or Ok() false, with one line saying why.
#pragma once

#include <string>

// Makes PATH and every missing folder above it; true when it is a folder afterwards.
bool MakeFolder(const std::string& path, std::string* error);

class ScratchFolder {
 public:
  ScratchFolder(const std::string& beside, const std::string& prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  bool Ok() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }
  // Why it could not be made: "cannot make a temporary folder beside X: reason".
  const std::string& Why() const { return why_; }

 private:
  std::string path_;
  std::string why_;
};
