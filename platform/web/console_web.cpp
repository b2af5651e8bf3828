// console_web.cpp - the console on a page: the picture goes to a 640 x 480 canvas, keys come
// from the document and follow the one key rule (key_rule.h), and the clock is the browser's
// or, with "?virtual=F", the virtual clock of the headless backends (updates / F), so a page
// run can be compared with a capture.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <vector>

#include "backend.h"
#include "error.h"
#include "key_rule.h"
#include "log.h"
#include "timer.h"
#include "web_internal.h"

namespace zemlo99 {

struct ConsoleBackend {
  NativeWindow window;
  std::vector<uint32_t> rgba;  // the picture in the canvas's byte order
};

namespace {
uint64_t g_updates = 0;
}  // namespace

// The page's key handler asks what a key does: KeyName and modifiers as numbered in
// key_rule.h; returns the KeyEffect's number.
extern "C" EMSCRIPTEN_KEEPALIVE int zemlo99_web_key(int key, int modifiers, int repeat) {
  if (key < 0 || key > static_cast<int>(KeyName::ScrollLock)) key = 0;
  return static_cast<int>(
      KeyRuleApply(static_cast<KeyName>(key), static_cast<unsigned>(modifiers), repeat != 0));
}

double PlatformClockSeconds() {
  const double fps = zw_virtual_fps();
  return fps > 0 ? static_cast<double>(g_updates) / fps : zw_clock_seconds();
}

ConsoleBackend* BackendConsoleOpen(const char*, int32_t width, int32_t height, bool fullscreen) {
  zw_console_open(width, height, fullscreen ? 1 : 0);
  return new ConsoleBackend{NativeWindow{WindowKind::Console, nullptr, nullptr}, {}};
}

void BackendConsolePresent(ConsoleBackend* backend, const uint32_t* pixels, int32_t width,
                           int32_t height) {
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  backend->rgba.resize(count);
  // 0x00RRGGBB words to R, G, B, A bytes (little-endian words 0xAABBGGRR).
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = pixels[i];
    backend->rgba[i] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
  }
  ++g_updates;
  zw_console_present(reinterpret_cast<const uint8_t*>(backend->rgba.data()), width, height);
}

int32_t BackendConsoleKey(ConsoleBackend*) {
  const int keys = zw_console_keys();
  if (keys < 0) RaiseQuit();
  return keys > 0 ? 1 : 0;
}

int32_t BackendConsoleBits(ConsoleBackend*) { return 32; }
HWND BackendConsoleWindow(ConsoleBackend* backend) { return &backend->window; }

void BackendConsoleClose(ConsoleBackend* backend) {
  zw_console_close();
  delete backend;
}

// The page has no window order to change: the canvas, the debug panel and the dialogs
// keep the places the page gives them.
bool BackendConsoleSetWindowPos(HWND window, HWND, int, int, int, int, UINT) {
  return window != nullptr;
}

void BackendReportError(const char* message) {
  LogFormat(LogLevel::Error, "error: %s\n", message);
  zw_message_box(message, "Error");
}

}  // namespace zemlo99
