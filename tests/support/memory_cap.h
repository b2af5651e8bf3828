// memory_cap.h - a ceiling on the address space a test may still take, so that
// an allocation out of proportion to its input fails where the test sees it
// instead of being promised by an overcommitting system.
//
//   {
//     MemoryCap cap(size_t{256} << 20);   // 256 MiB more than is mapped now
//     ...                                 // a larger malloc returns null here
//   }                                     // the old limit again
//
// On Linux the soft RLIMIT_AS is lowered for the object's lifetime; elsewhere
// the cap does nothing (Active() is false) and the checks inside it still run.
#pragma once

#include <cstddef>
#include <cstdint>

class MemoryCap {
 public:
  explicit MemoryCap(size_t headroom);
  ~MemoryCap();
  MemoryCap(const MemoryCap&) = delete;
  MemoryCap& operator=(const MemoryCap&) = delete;
  bool Active() const { return active_; }

 private:
  bool active_ = false;
  uint64_t previous_ = 0;
};
