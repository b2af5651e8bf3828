// console_headless.cpp - the console without a display: a virtual clock that
// advances by 1/F seconds per update, and the last presented picture kept for
// the caller. Used by tests, tools and the capture program.
#include <cstdio>
#include <vector>

#include "console.h"
#include "headless.h"
#include "timer.h"

struct ConsoleBackend {
  int32_t width;
  int32_t height;
};

namespace {
double g_fps = 50.0;
uint64_t g_updates = 0;
int32_t g_bits = 32;
std::vector<uint32_t> g_picture;
}  // namespace

void HeadlessSetFrameRate(double fps) { g_fps = fps > 0 ? fps : 50.0; }
uint64_t HeadlessUpdateCount() { return g_updates; }
void HeadlessSetDisplayBits(int32_t bits) { g_bits = bits; }
const std::vector<uint32_t>& HeadlessLastPicture() { return g_picture; }

double PlatformClockSeconds() { return static_cast<double>(g_updates) / g_fps; }

ConsoleBackend* BackendConsoleOpen(const char*, int32_t width, int32_t height, bool) {
  return new ConsoleBackend{width, height};
}

void BackendConsolePresent(ConsoleBackend*, const uint32_t* pixels, int32_t width, int32_t height) {
  g_picture.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
  ++g_updates;
}

int32_t BackendConsoleKey(ConsoleBackend*) { return 0; }
int32_t BackendConsoleBits(ConsoleBackend*) { return g_bits; }
HWND BackendConsoleWindow(ConsoleBackend*) { return nullptr; }
void BackendConsoleClose(ConsoleBackend* backend) { delete backend; }

void BackendReportError(const char* message) { std::fprintf(stderr, "error: %s\n", message); }
