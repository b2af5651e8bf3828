// console_headless.cpp - the console without a display: each update moves the
// virtual clock (clock_headless.cpp) on by 1/F seconds; the last presented
// picture and an update hook for the caller, scripted key presses, and errors
// recorded instead of shown. Used by tests, tools and the capture program.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "backend.h"
#include "headless.h"
#include "headless_internal.h"
#include "log.h"
#include "timer.h"

namespace zemlo99 {

// Each present copies the caller's pixels into one shared picture, renders that update's audio,
// moves the clock on and then calls the update hook; key checks pass the clock's time to the key
// hook. The picture, hooks, depth and error list are shared by all open consoles, while a
// ConsoleBackend holds just the window that its handle points to.
struct ConsoleBackend {
  NativeWindow window;
};

namespace {

constexpr int32_t kDefaultBits = 32;

int32_t g_bits = kDefaultBits;
// HeadlessReset leaves this count alone, so a console held open across a reset still counts and
// its later close balances.
int g_open_consoles = 0;
std::vector<uint32_t> g_picture;
std::function<void(const uint32_t*, int32_t, int32_t)> g_update_hook;
std::function<int32_t(double)> g_key_hook;
std::vector<std::string> g_errors;

}  // namespace

void HeadlessReset() {
  HeadlessClockReset();
  g_bits = kDefaultBits;
  g_picture.clear();
  g_update_hook = nullptr;
  g_key_hook = nullptr;
  g_errors.clear();
  HeadlessMusicReset();
  HeadlessDialogReset();
}

void HeadlessSetDisplayBits(int32_t bits) { g_bits = bits; }
bool HeadlessConsoleOpen() { return g_open_consoles > 0; }
const std::vector<uint32_t>& HeadlessLastPicture() { return g_picture; }

void HeadlessSetUpdateHook(std::function<void(const uint32_t*, int32_t, int32_t)> hook) {
  g_update_hook = std::move(hook);
}

void HeadlessSetKeyHook(std::function<int32_t(double)> hook) { g_key_hook = std::move(hook); }

const std::vector<std::string>& HeadlessReportedErrors() { return g_errors; }

ConsoleBackend* BackendConsoleOpen(const char*, int32_t, int32_t, bool) {
  ++g_open_consoles;
  return new ConsoleBackend{NativeWindow{WindowKind::Console, nullptr, nullptr}};
}

void BackendConsolePresent(ConsoleBackend*, const uint32_t* pixels, int32_t width, int32_t height) {
  g_picture.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
  // The audio comes before the tick because the count is still this update's index from 0: at
  // 44100 Hz and 50 fps the first present renders update 0, frames 0 to 881. Ticking first would
  // skip that update's share.
  HeadlessMusicAdvance(HeadlessUpdateCount(), HeadlessClockFps());
  HeadlessClockTick();
  if (g_update_hook) g_update_hook(g_picture.data(), width, height);
}

int32_t BackendConsoleKey(ConsoleBackend*) {
  return g_key_hook ? (g_key_hook(PlatformClockSeconds()) ? 1 : 0) : 0;
}

int32_t BackendConsoleBits(ConsoleBackend*) { return g_bits; }
// The handle points into the backend itself, so it is valid only until BackendConsoleClose deletes
// it.
HWND BackendConsoleWindow(ConsoleBackend* backend) { return &backend->window; }

void BackendConsoleClose(ConsoleBackend* backend) {
  --g_open_consoles;
  delete backend;
}

bool BackendConsoleSetWindowPos(HWND window, HWND insert_after, int x, int y, int cx, int cy,
                                UINT flags) {
  return HeadlessRecordWindowCall(window, insert_after, x, y, cx, cy, flags);
}

void BackendReportError(const char* message) {
  g_errors.emplace_back(message);
  LogFormat(LogLevel::Error, "error: %s\n", message);
}

}  // namespace zemlo99
