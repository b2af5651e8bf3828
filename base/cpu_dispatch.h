// cpu_dispatch.h - one loop compiled for several x86 vector widths, the widest
// the processor has picked on first use.
//
//   ZEMLO_KERNEL void FadeRowKernel(uint32_t* __restrict out, int32_t n) { plain loop }
//   ZEMLO_DISPATCH_AVX2(FadeRow, (uint32_t* __restrict out, int32_t n), (out, n))
//   // defines void FadeRow(uint32_t* __restrict out, int32_t n)
//
// The kernel is written once, as plain C++; each variant is that kernel inlined
// into a function compiled for one target, so the compiler vectorises it for
// that width. The choice is made by the processor's feature bits, the same way
// on Linux and Windows (whose executables have no load-time ifunc resolution,
// so the compiler's target_clones cannot be used there). Elsewhere (the browser
// build) the plain kernel is all there is.
#pragma once

namespace zemlo99 {

#define ZEMLO_KERNEL inline __attribute__((always_inline))

#if defined(__x86_64__) || defined(__i386__)

inline bool CpuHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

inline bool CpuHasAvx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f");
}

// void name params: the kernel name##Kernel as AVX2 code where the processor
// has AVX2, else as plain code.
#define ZEMLO_DISPATCH_AVX2(name, params, args)                                        \
  __attribute__((target("avx2"))) static void name##Avx2 params { name##Kernel args; } \
  static void name##Plain params { name##Kernel args; }                                \
  void name params {                                                                   \
    static void(*const chosen) params = CpuHasAvx2() ? name##Avx2 : name##Plain;       \
    chosen args;                                                                       \
  }

// The same with AVX-512 (F) first.
#define ZEMLO_DISPATCH_AVX512_AVX2(name, params, args)                                      \
  __attribute__((target("avx512f"))) static void name##Avx512 params { name##Kernel args; } \
  __attribute__((target("avx2"))) static void name##Avx2 params { name##Kernel args; }      \
  static void name##Plain params { name##Kernel args; }                                     \
  void name params {                                                                        \
    static void(*const chosen) params = CpuHasAvx512() ? name##Avx512                       \
                                        : CpuHasAvx2() ? name##Avx2                         \
                                                       : name##Plain;                       \
    chosen args;                                                                            \
  }

#else

#define ZEMLO_DISPATCH_AVX2(name, params, args) \
  void name params { name##Kernel args; }
#define ZEMLO_DISPATCH_AVX512_AVX2(name, params, args) \
  void name params { name##Kernel args; }

#endif

}  // namespace zemlo99
