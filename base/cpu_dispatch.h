// cpu_dispatch.h - one function compiled for several x86 vector widths, picked at load time.
//
//   ZEMLO_TARGET_CLONES("avx2", "default") void FadeRow(...) { plain loop }
//
// On x86 the compiler makes one copy per named target and calls the best the processor has;
// elsewhere (the browser build) the plain function is all there is.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#define ZEMLO_TARGET_CLONES(...) __attribute__((target_clones(__VA_ARGS__)))
#else
#define ZEMLO_TARGET_CLONES(...)
#endif
