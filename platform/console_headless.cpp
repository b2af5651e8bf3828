// console_headless.cpp - the console without a display: a virtual clock that
// advances by 1/F seconds per update, the last presented picture and an update
// hook for the caller, scripted key presses, and errors recorded instead of
// shown. Used by tests, tools and the capture program.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "console.h"
#include "log.h"
#include "headless.h"
#include "headless_internal.h"
#include "native_window.h"
#include "timer.h"

// Stands in for a display by keeping the last presented frame in memory and counting presents as
// time. A present copies the pixels, advances the music, moves the clock and then calls the update
// hook; a key poll passes the clock's time to the key hook. Settings, hooks and results are
// globals shared by every console, so they carry over from one run to the next until
// HeadlessReset.
struct ConsoleBackend {
  NativeWindow window;
};

namespace {

constexpr double kDefaultFps = 50.0;
constexpr int32_t kDefaultBits = 32;

double g_fps = kDefaultFps;
uint64_t g_updates = 0;
int32_t g_bits = kDefaultBits;
int g_open_consoles = 0;
std::vector<uint32_t> g_picture;
std::function<void(const uint32_t*, int32_t, int32_t)> g_update_hook;
std::function<int32_t(double)> g_key_hook;
std::vector<std::string> g_errors;

}  // namespace

// The count of open consoles is left alone: a console still open lowers it on closing, and zeroing
// it here would take it below zero.
void HeadlessReset() {
  g_fps = kDefaultFps;
  g_updates = 0;
  g_bits = kDefaultBits;
  g_picture.clear();
  g_update_hook = nullptr;
  g_key_hook = nullptr;
  g_errors.clear();
  HeadlessMusicReset();
  HeadlessDialogReset();
}

// Zero, negative and NaN rates fall back to 50, so the clock never divides by zero.
void HeadlessSetFrameRate(double fps) { g_fps = fps > 0 ? fps : kDefaultFps; }
uint64_t HeadlessUpdateCount() { return g_updates; }
void HeadlessSetDisplayBits(int32_t bits) { g_bits = bits; }
bool HeadlessConsoleOpen() { return g_open_consoles > 0; }
const std::vector<uint32_t>& HeadlessLastPicture() { return g_picture; }

void HeadlessSetUpdateHook(std::function<void(const uint32_t*, int32_t, int32_t)> hook) {
  g_update_hook = std::move(hook);
}

void HeadlessSetKeyHook(std::function<int32_t(double)> hook) { g_key_hook = std::move(hook); }

const std::vector<std::string>& HeadlessReportedErrors() { return g_errors; }

// Derived from the count, not accumulated: 75 updates at 50 per second read 1.5 s, and a new rate
// rescales the time already passed.
double PlatformClockSeconds() { return static_cast<double>(g_updates) / g_fps; }

ConsoleBackend* BackendConsoleOpen(const char*, int32_t, int32_t, bool) {
  ++g_open_consoles;
  return new ConsoleBackend{NativeWindow{WindowKind::Console, nullptr, nullptr}};
}

void BackendConsolePresent(ConsoleBackend*, const uint32_t* pixels, int32_t width, int32_t height) {
  g_picture.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
  // The music gets the count before this update, but the hook below runs after the increment and
  // sees the clock one step on.
  HeadlessMusicAdvance(g_updates, g_fps);
  ++g_updates;
  if (g_update_hook) g_update_hook(g_picture.data(), width, height);
}

int32_t BackendConsoleKey(ConsoleBackend*) {
  return g_key_hook ? (g_key_hook(PlatformClockSeconds()) ? 1 : 0) : 0;
}

int32_t BackendConsoleBits(ConsoleBackend*) { return g_bits; }
HWND BackendConsoleWindow(ConsoleBackend* backend) { return &backend->window; }

void BackendConsoleClose(ConsoleBackend* backend) {
  --g_open_consoles;
  delete backend;
}

void BackendReportError(const char* message) {
  g_errors.emplace_back(message);
  LogFormat(LogLevel::Error, "error: %s\n", message);
}
