// console.h - the 640 x 480 true-colour framebuffer console.
//
//   zemlo99::Console console;
//   console.Option("DirectX");
//   console.Option("windowed output");            // or "fullscreen output"
//   console.Open("Zemlo 99", 640, 480, zemlo99::Format32(), 2);
//   picture.Copy(console, zemlo99::Area{0, 0, 640, 480}, zemlo99::Area{0, 0, 640, 480});
//   console.Update();                             // presents what was copied
//   while (!console.Key()) { ...; console.Update(); }
//   console.Close();                              // also on destruction
//
// What Update shows is everything copied into the console so far; copies
// between updates persist. Key() is 1 when a key press has arrived that no
// earlier call reported (each press is reported once; the call only polls).
// An Open that fails raises its error (RaiseError, error.h) at once. The user
// asking to leave (window closed, Escape, Alt+F4, Ctrl+C) is noticed by the
// next Key or Update, which raises a quit (RaiseQuit, error.h); until then the
// request waits. Which backend runs (SDL window, headless or web) is chosen at
// link time; what a backend provides is in backend/backend.h.
#pragma once

#include <cstdint>
#include <vector>

#include "format.h"
#include "window.h"

namespace zemlo99 {

struct ConsoleBackend;

class Console {
 public:
  Console() = default;
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // "DirectX" (accepted, nothing to select), "fullscreen output", "windowed output".
  // Returns whether the option is known. Only before Open.
  bool Option(const char* option);
  void Open(const char* title, int32_t width, int32_t height, const Format& format, int32_t pages);
  void Close();
  bool IsOpen() const { return backend_ != nullptr; }

  void Update();
  int32_t Key();

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // The display's real format; its Bits() is the display depth.
  Format GetFormat() const;
  HWND Window() const;

  // The console's pixel memory (width * height, packed rows); the target of copies.
  uint32_t* Pixels() { return pixels_.data(); }
  const uint32_t* Pixels() const { return pixels_.data(); }

 private:
  bool fullscreen_ = false;
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint32_t> pixels_;
  ConsoleBackend* backend_ = nullptr;
};

}  // namespace zemlo99
