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
/// @file
/// EntryList and KistelEntry: the in-memory directory of an archive.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive_format.h"

/// One entry of an archive's directory, as read from its FileHeader and names.
struct KistelEntry {
  std::string Name;           ///< the entry's name, unique in its archive
  std::string Extra;          ///< the text stored beside the name
  uint32_t Packedsize = 0;    ///< bytes of stored data
  uint32_t Originalsize = 0;  ///< bytes of content
  int32_t Offset = 0;         ///< file offset of the entry's FileHeader
  DateStamp Date;             ///< as stored (zero)
  uint32_t Flags = 0;         ///< the storage method (archive_format.h)
};

/// The directory of an archive: its entries in file order, found by name in
/// constant time. Owns its entries. Not synchronised: Find is const but may
/// rebuild the name index, so one thread at a time.
class EntryList {
 public:
  /// The room grows and shrinks in steps of this many entries.
  static constexpr int32_t kGrowStep = 8;

  /// An empty list with room for kGrowStep entries.
  EntryList() { entries_.reserve(kGrowStep); }

  /// The number of entries.
  int32_t Count() const { return int32_t(entries_.size()); }
  /// The room, a multiple of kGrowStep: the list's bookkeeping, not its memory.
  int32_t Capacity() const { return capacity_; }

  /// Appends a copy of entry at index Count().
  void Append(const KistelEntry& entry);
  /// Removes the entry at index; later entries move down by one. False for an
  /// index outside 0 .. Count() - 1.
  bool Remove(int32_t index);
  /// The entry at index, owned by the list and valid until the next Append or
  /// Remove; null outside 0 .. Count() - 1. Its Name must not be changed.
  KistelEntry* At(int32_t index);
  /// The same, read-only.
  const KistelEntry* At(int32_t index) const;
  /// The first index whose Name is exactly name, or -1.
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
