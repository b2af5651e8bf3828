// entry_list.cpp - the growable directory array, grown and shrunk in steps of 8.
#include "entry_list.h"

void EntryList::Append(const KistelEntry& entry) {
  if (Count() == capacity_) {
    capacity_ += kGrowStep;
    entries_.reserve(size_t(capacity_));
  }
  entries_.push_back(entry);
}

bool EntryList::Remove(int32_t index) {
  if (index < 0 || index >= Count()) return false;
  entries_.erase(entries_.begin() + index);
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
