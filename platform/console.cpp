// console.cpp - the backend-independent half of the console: options, the
// pixel memory that copies land in, and the calls into the chosen backend.
#include "console.h"

#include <cstring>
#include <string>

#include "backend.h"
#include "error.h"

namespace zemlo99 {

Console::~Console() { Close(); }

bool Console::Option(const char* option) {
  if (std::strcmp(option, "DirectX") == 0) return true;
  if (std::strcmp(option, "fullscreen output") == 0) {
    fullscreen_ = true;
    return true;
  }
  if (std::strcmp(option, "windowed output") == 0) {
    fullscreen_ = false;
    return true;
  }
  return false;
}

void Console::Open(const char* title, int32_t width, int32_t height, const Format& format,
                   int32_t pages) {
  (void)pages;  // every page shows the same memory: copies persist across updates
  if (backend_) RaiseError("console already open");
  if (width <= 0 || height <= 0 || format.Bits() != 32) RaiseError("unsupported console mode");
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  backend_ = BackendConsoleOpen(title, width, height, fullscreen_);
  if (!backend_) RaiseError("could not open the console");
}

void Console::Close() {
  if (!backend_) return;
  ConsoleBackend* backend = backend_;
  backend_ = nullptr;
  BackendConsoleClose(backend);
}

void Console::Update() {
  if (backend_) BackendConsolePresent(backend_, pixels_.data(), width_, height_);
}

int32_t Console::Key() { return backend_ ? BackendConsoleKey(backend_) : 0; }

Format Console::GetFormat() const {
  if (!backend_) return Format::Empty();
  const int32_t bits = BackendConsoleBits(backend_);
  if (bits == 32) return Format32();
  return Format::Direct(bits, 0, 0, 0, 0);
}

HWND Console::Window() const { return backend_ ? BackendConsoleWindow(backend_) : nullptr; }

}  // namespace zemlo99
