# The project's front door: `make run` plays the intro, `make test` runs every test.
# Both install what is missing, configure and build first.
JOBS ?= $(shell nproc)
# Extra configure options, e.g. CMAKE_ARGS=-DZEMLO_WERROR=ON (as CI builds).
CMAKE_ARGS ?=

.PHONY: deps build run test test-asan bench fuzz package clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset default $(CMAKE_ARGS) >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	cd build/intro && ../bin/zemlo99

test: build
	ctest --preset default -j $(JOBS)

# The Debian package build/zemlo99_<version>_amd64.deb (CPack), checked by lintian when present.
# The prefix is compiled in (where the installed show is), so it is set here.
package: deps
	@cmake --preset default $(CMAKE_ARGS) -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
	@cmake --build --preset default -j $(JOBS)
	@cd build && cpack -G DEB
	@if command -v lintian >/dev/null; then lintian build/zemlo99_*_amd64.deb; fi

# Leaks of system libraries (D-Bus, fontconfig) under the real backend are not ours.
LSAN_SUPPRESSIONS = $(CURDIR)/tests/hardening/lsan.supp
test-asan: deps
	@cmake --preset asan $(CMAKE_ARGS) >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	LSAN_OPTIONS=suppressions=$(LSAN_SUPPRESSIONS) ctest --preset asan -j $(JOBS)

# Benchmarks against peers (zlib, ncompress, libyuv, memcpy): one table of ratios.
BENCH_TARGETS = zemlo-bench zemlo-bench-data kistel zemlo99 zemlo99-capture intro_media
bench: deps
	@cmake --preset default $(CMAKE_ARGS) >/dev/null
	@cmake --build --preset default -j $(JOBS) --target $(BENCH_TARGETS)
	@mkdir -p build/bench-data
	@build/bin/zemlo-bench-data build/bench-data build/intro/zemlo99.ks
	@bench/run_bench.py build

# Fuzzing: every harness for FUZZ_SECONDS seconds (two at a time), built with
# clang, libFuzzer and the sanitizers in build-fuzz/; non-zero on a finding.
FUZZ_SECONDS ?= 60
fuzz: deps
	@cmake --preset fuzz $(CMAKE_ARGS) >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

# Every build folder: build/, build-asan/, build-fuzz/ and any other build-*/.
clean:
	rm -rf build build-*
