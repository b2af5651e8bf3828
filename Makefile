# The project's front door: `make run` plays the intro, `make test` runs every test.
# Both install what is missing, configure and build first.
JOBS ?= $(shell nproc)
# Extra configure options, e.g. CMAKE_ARGS=-DZEMLO_WERROR=ON (as CI builds).
CMAKE_ARGS ?=

# ccache for every C and C++ build (Linux, sanitizers, fuzzing, Windows,
# browser) when it is installed, as scripts/install-deps does. Its cache is
# outside the checkout, and every clone shares it: paths are hashed relative to
# the checkout. Evaluated when a recipe runs, after `deps` installed ccache.
export CCACHE_DIR ?= $(HOME)/.cache/zemlo99/ccache
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= 1
CCACHE = $(shell command -v ccache)
CONFIGURE_ARGS = -DCMAKE_C_COMPILER_LAUNCHER=$(CCACHE) -DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE) $(CMAKE_ARGS)

.PHONY: deps build run test test-asan test-long bench fuzz package clean web serve test-web check-web check-web-tools check-web-site check-web-maker check-web-size bench-web windows test-windows check-windows lint reference release test-release

deps:
	@scripts/install-deps linux

build: deps
	@cmake --preset default $(CONFIGURE_ARGS) >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	cd build/intro && ../bin/zemlo99

test: build
	ctest --preset default -j $(JOBS)

# The Debian packages build/zemlo99_<version>_amd64.deb (CPack) and, from the kit's
# install rules, build/zemlo99-dev_<version>_amd64.deb (packaging/dev-deb), checked by
# lintian. The prefix is compiled in (where the installed show is), so it is set here.
package: deps
	@cmake --preset default $(CONFIGURE_ARGS) -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
	@cmake --build --preset default -j $(JOBS)
	@cd build && cpack -G DEB
	@packaging/dev-deb build build
	@lintian --fail-on error build/zemlo99_*_amd64.deb build/zemlo99-dev_*_amd64.deb

# Everything of a release in dist/: the packages (zemlo99, zemlo99-dev and
# zemlo99-players, checked by lintian), the Windows and web zips, the Windows and web
# kits (-win64-sdk.zip, -web-sdk.zip) and SHA256SUMS; every bundle's licence notices
# checked (packaging/notices.py).
release: package windows web
	@packaging/make-release dist

# Leaks of system libraries (D-Bus, fontconfig) under the real backend are not ours.
LSAN_SUPPRESSIONS = $(CURDIR)/tests/hardening/lsan.supp
test-asan: deps
	@cmake --preset asan $(CONFIGURE_ARGS) >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	LSAN_OPTIONS=suppressions=$(LSAN_SUPPRESSIONS) ctest --preset asan -j $(JOBS)

# The long runs (capture loop, heap over 50 passes, ten-minute soak), in the
# default build and, leak checked, in the sanitizer build; CI runs them.
test-long: build
	@cmake --preset asan $(CONFIGURE_ARGS) >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	ZEMLO_LONG_RUNS=1 ctest --preset default -L long
	LSAN_OPTIONS=suppressions=$(LSAN_SUPPRESSIONS) ZEMLO_LONG_RUNS=1 ctest --preset asan -L long

# Benchmarks against peers (zlib, ncompress, libyuv, memcpy): one table of ratios.
BENCH_TARGETS = zemlo-bench zemlo-bench-data kistel zemlo99 zemlo99-capture intro_media mkshow anmtool
bench: deps
	@cmake --preset default $(CONFIGURE_ARGS) >/dev/null
	@cmake --build --preset default -j $(JOBS) --target $(BENCH_TARGETS)
	@mkdir -p build/bench-data
	@build/bin/zemlo-bench-data build/bench-data build/intro/zemlo99.ks
	@bench/run_bench.py build
	@if [ -f build-web/site/zemlo99.wasm ]; then node bench/web_bench.mjs build-web/site; \
	else echo "bench: no browser build to measure (make bench-web builds one)"; fi

# The browser build's size, loop cost and real-time pacing in headless Chromium; the maker
# page's four targets side by side: its time to make a show against mkshow's, its release
# video's speed against real time, a text edit to the preview playing it, and its memory
# over a whole release. Every table is printed; a missed target fails the run at its end.
bench-web: web
	node bench/web_bench.mjs build-web/site
	@cmake --build --preset default -j $(JOBS) --target mkshow mkmedia >/dev/null
	@missed=0; \
	node bench/maker_bench.mjs build-web/maker build || missed=1; \
	node bench/maker_video_bench.mjs build-web/maker build-web/site || missed=1; \
	node bench/maker_page_bench.mjs build-web/maker || missed=1; \
	exit $$missed

# Fuzzing: every harness for FUZZ_SECONDS seconds (two at a time), built with
# clang, libFuzzer and the sanitizers in build-fuzz/; non-zero on a finding.
FUZZ_SECONDS ?= 60
fuzz: deps
	@cmake --preset fuzz $(CONFIGURE_ARGS) >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

# The browser build: build-web/site/ (index.html, zemlo99.js and .wasm, zemlo99.ks, data/)
# and the organisers' maker page, build-web/maker/, whose releases pack the Windows player
# (so the Windows build comes first). The libraries are built once with emscripten into
# ~/.cache/zemlo99/ (scripts/web-deps). CMAKE_ARGS reach the browser build too.
web: deps windows
	@scripts/install-deps web
	@ZEMLO_WEB_JOBS=$(JOBS) scripts/web-build $(CONFIGURE_ARGS)

# Serves the site on 127.0.0.1 only and prints the address.
SERVE_PORT ?= 8099
serve:
	@test -f build-web/site/index.html || $(MAKE) --no-print-directory web
	node scripts/web-serve.mjs build-web/site $(SERVE_PORT)

# The site in headless Chromium, checked against the desktop tools' pictures.
test-web: web
	@$(MAKE) --no-print-directory check-web
# The same tests on the site as it stands, its size, and the names its libraries export
# (kit_symbols, the one CTest test of the browser build): check-web-site; then the
# organisers' page: its maker against mkshow, its release video, the page as an organiser
# uses it (its release downloaded and checked as visitors meet it), and the page in one
# file: check-web-maker. Both need the desktop tools check-web-tools builds; CI builds them
# once and runs the two beside check-windows.
check-web: check-web-tools
	@$(MAKE) --no-print-directory check-web-site check-web-maker
check-web-tools:
	@cmake --build --preset default -j $(JOBS) --target kistel anmtool zemlo99-capture show_check mkshow mkmedia >/dev/null
check-web-site: check-web-size
	ctest --test-dir build-web -R '^kit_symbols$$' --output-on-failure
	node --test tests/web/browser_test.mjs tests/web/examples_test.mjs
check-web-maker:
	@scripts/wine-run wineboot >/dev/null 2>&1 || true
	node --test tests/web/maker_core_test.mjs
	node --test tests/web/maker_video_test.mjs
	node --test tests/web/maker_page_test.mjs
	node --test tests/web/maker_one_file_test.mjs
# The site's download (.wasm + .js gzipped) within its budget, without a benchmark.
check-web-size:
	node bench/web_size.mjs build-web/site

# Windows: cross-built with mingw-w64 (ARCH=x86_64 into build-win64/, ARCH=i686
# into build-win32/), static exes importing only system DLLs, packed with the
# Linux build's show archive into zemlo99-win64.zip (or -win32) beside the
# unpacked zemlo99/ folder. The libraries are built once into ~/.cache/zemlo99/
# by scripts/windows-deps. test-windows runs the tests under Wine (wine64; a
# 32-bit build cannot run on this kernel).
ARCH ?= x86_64
WIN_TRIPLE = $(ARCH)-w64-mingw32
WIN_BITS = $(if $(filter i686,$(ARCH)),32,64)
WIN_BUILD = build-win$(WIN_BITS)
windows: deps
	@scripts/install-deps windows
	@cmake --preset default $(CONFIGURE_ARGS) >/dev/null
	@cmake --build --preset default -j $(JOBS) --target intro_media kistel anmtool zemlo99-capture show_check
	@deps=$$(scripts/windows-deps $(WIN_TRIPLE)) && \
	  cmake -S . -B $(WIN_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-$(WIN_TRIPLE).cmake \
	    -DZEMLO_WIN_DEPS="$$deps" -DZEMLO_LINUX_BUILD=$(CURDIR)/build $(CONFIGURE_ARGS) >/dev/null
	@cmake --build $(WIN_BUILD) -j $(JOBS)
	@scripts/pack-windows $(WIN_BUILD) win$(WIN_BITS) build/intro/zemlo99.ks $(WIN_TRIPLE)

# The Wine prefix is made (about 15 s, once) before CTest reads the test lists.
test-windows: windows
	@$(MAKE) --no-print-directory check-windows
# The same tests on the Windows build as it stands (CI runs them beside check-web).
check-windows:
	@scripts/wine-run wineboot >/dev/null 2>&1 || true
	ctest --test-dir $(WIN_BUILD) -j $(JOBS) --output-on-failure

# One release of the sample invitation (mkshow --release with a picture, a module and a
# clip of its own) on the players make windows and make web left, each output checked
# as its visitors meet it against the desktop capture of the same archive: the video,
# the web folder and the one-file page in Chromium, the Windows zip under Wine. The
# outputs stay in build/test-release/ (tests/release/run.sh).
test-release: windows web
	@cmake --build --preset default -j $(JOBS) --target mkshow mkmedia zemlo99-capture anmtool show_check >/dev/null
	@scripts/wine-run wineboot >/dev/null 2>&1 || true
	tests/release/run.sh build build/test-release

# The kit's API reference (Doxygen) in build/reference/html; fails when a public
# name has no contract comment (docs/reference/).
reference: deps
	@cmake --preset default $(CONFIGURE_ARGS) >/dev/null
	@cmake --build --preset default --target reference

# The static checks: shellcheck, eslint, pyflakes and clang-format (scripts/lint).
lint:
	@scripts/install-deps lint
	@scripts/lint

# Every build folder: build/, build-asan/, build-fuzz/ and any other build-*/.
clean:
	rm -rf build build-* dist
