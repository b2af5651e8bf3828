// buffer.h - the one kind of buffer handed between parts of the system.
//
//   zemlo99::OwnedBuffer b = zemlo99::AllocateBuffer(n);     // null when memory runs out
//   uint8_t* p = b.get();  ...             // the receiver owns it
//   b.reset();                             // the single release operation
//
// Every buffer one part hands to another (FileLoad, KistelArchive::Read, the
// VORN codec) comes from the same heap allocator and is released by the same
// operation, whoever made it: the deleter of OwnedBuffer.
//
// Buffers of 1 MiB and more start on a 2 MiB boundary and ask for transparent
// huge pages: otherwise the first touch of every fresh 4 KiB page costs a
// fault, which for a decoded file takes longer than decoding it. On Windows,
// whose free() cannot release aligned blocks, every buffer is plain malloc.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#ifndef _WIN32
#include <sys/mman.h>
#endif

namespace zemlo99 {

struct BufferRelease {
  void operator()(uint8_t* p) const noexcept { std::free(p); }
};
using OwnedBuffer = std::unique_ptr<uint8_t[], BufferRelease>;

inline constexpr size_t kHugePageSize = size_t{2} << 20;

// A buffer of n bytes (n may be 0: a valid, empty buffer), or null when memory runs out.
inline OwnedBuffer AllocateBuffer(size_t n) {
#ifndef _WIN32
  if (n >= kHugePageSize / 2 && n <= SIZE_MAX - kHugePageSize) {
    const size_t rounded = (n + kHugePageSize - 1) & ~(kHugePageSize - 1);
    if (void* p = std::aligned_alloc(kHugePageSize, rounded)) {
      madvise(p, rounded, MADV_HUGEPAGE);  // a hint: without it the buffer still works
      return OwnedBuffer(static_cast<uint8_t*>(p));
    }
  }
#endif
  return OwnedBuffer(static_cast<uint8_t*>(std::malloc(n ? n : 1)));
}

}  // namespace zemlo99
