// entry_list.h - the in-memory directory of an archive.
//
//   EntryList list;                          // room for 8, count 0
//   list.Append(KistelEntry{"a.txt", "", 3, 3, 64, {}, MethodRaw});
//   const KistelEntry* e = list.At(0);       // null outside 0 .. Count() - 1
//   list.Remove(0);                          // false for a bad index
//   list.Find("a.txt");                      // first index with that exact name, or -1
//
// The list owns each entry's Name and Extra. Its room grows by 8 when it is
// full and shrinks by 8 when a removal leaves 8 or more places free (an empty
// list keeps its room); that room is the list's bookkeeping, the memory below
// it grows geometrically, so a directory of any size loads in linear time.
// Find answers through a hash index of the names beside the array, kept up to
// date by Append and rebuilt after a removal, so a look-up costs the same in a
// directory of ten entries and of a hundred thousand. Names must not be
// changed through At.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive_format.h"

struct KistelEntry {
  std::string Name;
  std::string Extra;
  uint32_t Packedsize = 0;
  uint32_t Originalsize = 0;
  int32_t Offset = 0;  // file offset of the entry's FileHeader
  DateStamp Date;
  uint32_t Flags = 0;
};

class EntryList {
 public:
  static constexpr int32_t kGrowStep = 8;

  EntryList() { entries_.reserve(kGrowStep); }

  int32_t Count() const { return int32_t(entries_.size()); }
  int32_t Capacity() const { return capacity_; }

  void Append(const KistelEntry& entry);
  bool Remove(int32_t index);
  KistelEntry* At(int32_t index);
  const KistelEntry* At(int32_t index) const;
  int32_t Find(std::string_view name) const;

 private:
  // Open addressing over entry indices (-1: empty), at most half full; empty
  // when it must be rebuilt.
  void IndexAdd(int32_t index) const;
  void IndexRebuild() const;

  std::vector<KistelEntry> entries_;
  int32_t capacity_ = kGrowStep;
  mutable std::vector<int32_t> index_;
};
