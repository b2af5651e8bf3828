// memory_cap.cpp - the address-space ceiling through the soft RLIMIT_AS.
#include "memory_cap.h"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Bytes of address space the process maps now (the first field of statm, in pages).
uint64_t MappedBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long long pages = 0;
  const bool read = std::fscanf(f, "%llu", &pages) == 1;
  std::fclose(f);
  return read ? pages * uint64_t(sysconf(_SC_PAGESIZE)) : 0;
}

}  // namespace

MemoryCap::MemoryCap(size_t headroom) {
  rlimit limit{};
  const uint64_t mapped = MappedBytes();
  if (mapped == 0 || getrlimit(RLIMIT_AS, &limit) != 0) return;
  const uint64_t wanted = mapped + headroom;
  if (limit.rlim_max != RLIM_INFINITY && wanted > limit.rlim_max) return;
  previous_ = limit.rlim_cur;
  limit.rlim_cur = wanted;
  active_ = setrlimit(RLIMIT_AS, &limit) == 0;
}

MemoryCap::~MemoryCap() {
  if (!active_) return;
  rlimit limit{};
  getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = previous_;
  setrlimit(RLIMIT_AS, &limit);
}
#else
MemoryCap::MemoryCap(size_t) {}
MemoryCap::~MemoryCap() = default;
#endif
