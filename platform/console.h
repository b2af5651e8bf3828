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
/// @file
/// Console: the 640 x 480 true-colour framebuffer console, in a window, full screen, a canvas or
/// headless.
#pragma once

#include <cstdint>
#include <vector>

#include "format.h"
#include "window.h"

namespace zemlo99 {

struct ConsoleBackend;

/// The framebuffer console: pixel memory that copies land in, shown by Update in
/// the backend's window. Owns its window and pixels; not copyable. Every call
/// belongs to the program's main thread (the one that runs the event loop).
class Console {
 public:
  /// A closed console, windowed.
  Console() = default;
  /// Closes the console.
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  /// Sets an option by name: "DirectX" (accepted, nothing to select),
  /// "fullscreen output", "windowed output". Returns whether the option is known.
  /// Only before Open.
  bool Option(const char* option);
  /// Opens the console with title on its window, width x height pixels in
  /// format, which must be 32 bits (Format32()); pages is accepted and
  /// unused, as every page shows the same memory. The pixels start black. A
  /// console that is already open, another format or size, or a backend that
  /// cannot open raises its error (RaiseError, error.h): Open does not return then.
  void Open(const char* title, int32_t width, int32_t height, const Format& format, int32_t pages);
  /// Closes the window; harmless on a closed console. The pixels stay readable.
  void Close();
  /// Whether the console is open.
  bool IsOpen() const { return backend_ != nullptr; }

  /// Shows the pixel memory. The SDL backend paces itself to the display; the
  /// headless backend moves its virtual clock on by one frame. A pending request
  /// to leave raises a quit (RaiseQuit): Update does not return then. Nothing
  /// happens on a closed console.
  void Update();
  /// 1 when a key press has arrived that no earlier call reported, else 0; each
  /// press is reported once and the call only polls. A pending request to leave
  /// raises a quit (RaiseQuit) instead. 0 on a closed console.
  int32_t Key();

  /// The width in pixels given to Open (0 before).
  int32_t Width() const { return width_; }
  /// The height in pixels given to Open (0 before).
  int32_t Height() const { return height_; }
  /// The display's real format; its Bits() is the display depth. Empty
  /// (Format::Empty()) when the console is closed.
  Format GetFormat() const;
  /// The console's native window, to pass on (SetWindowPos); null when closed.
  /// Owned by the console.
  HWND Window() const;

  /// The console's pixel memory (width * height, 0x00RRGGBB, packed rows); the
  /// target of copies. Owned by the console, valid until the next Open.
  uint32_t* Pixels() { return pixels_.data(); }
  /// The same, read-only.
  const uint32_t* Pixels() const { return pixels_.data(); }

 private:
  bool fullscreen_ = false;
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint32_t> pixels_;
  ConsoleBackend* backend_ = nullptr;
};

}  // namespace zemlo99
