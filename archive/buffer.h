// buffer.h - the one kind of buffer handed between parts of the system.
//
//   OwnedBuffer b = AllocateBuffer(n);     // null when memory runs out
//   uint8_t* p = b.get();  ...             // the receiver owns it
//   b.reset();                             // the single release operation
//
// Every buffer one part hands to another (FileLoad, KistelArchive::Read, the
// VORN codec) comes from the same heap allocator and is released by the same
// operation, whoever made it: the deleter of OwnedBuffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

struct BufferRelease {
  void operator()(uint8_t* p) const noexcept { std::free(p); }
};
using OwnedBuffer = std::unique_ptr<uint8_t[], BufferRelease>;

// A buffer of n bytes (n may be 0: a valid, empty buffer), or null when memory runs out.
inline OwnedBuffer AllocateBuffer(size_t n) {
  return OwnedBuffer(static_cast<uint8_t*>(std::malloc(n ? n : 1)));
}
