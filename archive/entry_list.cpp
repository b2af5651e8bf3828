// entry_list.cpp - the growable directory array, grown and shrunk in steps of
// 8, and the hash index of its names.
#include "entry_list.h"

#include <functional>

namespace {

constexpr size_t kMinIndexSize = 16;

size_t Hash(std::string_view name) { return std::hash<std::string_view>{}(name); }

}  // namespace

void EntryList::Append(const KistelEntry& entry) {
  if (Count() == capacity_) capacity_ += kGrowStep;
  entries_.push_back(entry);
  if (!index_.empty()) IndexAdd(Count() - 1);
}

int32_t EntryList::Find(std::string_view name) const {
  if (entries_.empty()) return -1;
  if (index_.empty()) IndexRebuild();
  const size_t mask = index_.size() - 1;
  for (size_t i = Hash(name) & mask;; i = (i + 1) & mask) {
    const int32_t at = index_[i];
    if (at < 0) return -1;
    if (entries_[size_t(at)].Name == name) return at;
  }
}

// Enters an index unless an earlier entry has the same name: Find gives the first.
void EntryList::IndexAdd(int32_t index) const {
  if (size_t(Count()) * 2 > index_.size()) {
    IndexRebuild();
    return;
  }
  const std::string& name = entries_[size_t(index)].Name;
  const size_t mask = index_.size() - 1;
  size_t i = Hash(name) & mask;
  for (; index_[i] >= 0; i = (i + 1) & mask)
    if (entries_[size_t(index_[i])].Name == name) return;
  index_[i] = index;
}

void EntryList::IndexRebuild() const {
  size_t size = kMinIndexSize;
  while (size < entries_.size() * 2) size *= 2;
  index_.assign(size, -1);
  for (int32_t k = 0; k < Count(); ++k) IndexAdd(k);
}

bool EntryList::Remove(int32_t index) {
  if (index < 0 || index >= Count()) return false;
  entries_.erase(entries_.begin() + index);
  index_.clear();  // indices after the removed entry moved down: rebuilt on the next Find
  if (Count() > 0 && Count() <= capacity_ - kGrowStep) {
    capacity_ -= kGrowStep;
    std::vector<KistelEntry> smaller;
    smaller.reserve(size_t(capacity_));
    for (auto& e : entries_) smaller.push_back(std::move(e));
    entries_.swap(smaller);
  }
  return true;
}

KistelEntry* EntryList::At(int32_t index) {
  return index >= 0 && index < Count() ? &entries_[size_t(index)] : nullptr;
}

const KistelEntry* EntryList::At(int32_t index) const {
  return index >= 0 && index < Count() ? &entries_[size_t(index)] : nullptr;
}
