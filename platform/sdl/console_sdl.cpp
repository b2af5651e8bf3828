// console_sdl.cpp - the console on an SDL2 window.
//
// "windowed output" opens a 640 x 480 window; "fullscreen output" takes the
// desktop's full-screen mode and scales the picture to fit, letterboxed, by
// nearest neighbour. Update uploads the console's pixels and presents them with
// vsync; where vsync is missing (software renderers, Xvfb) it waits out the
// display's refresh period (60 Hz when unknown), so an unlimited loop never
// spins a core. Key presses are counted as they arrive and reported once.
// Escape, Alt+F4, Ctrl+C, closing the window or SIGINT ask to leave: the next
// Key or Update raises the user's request to leave (RaiseQuit).
#include <csignal>
#include <cstdio>
#include <cstring>

#include "backend.h"
#include "error.h"
#include "log.h"
#include "sdl_video.h"
#include "text_screen.h"
#include "timer.h"

namespace zemlo99 {

struct ConsoleBackend {
  NativeWindow window;
  SDL_Window* sdl_window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  bool vsync = false;
  double period = 0.0;      // seconds per display refresh
  double last_frame = 0.0;  // clock reading after the last present
};

namespace {

constexpr int kFallbackRefreshHz = 60;
// With vsync claimed, a present that returns sooner than this share of a
// period shows the sync is not real (virtual displays), so we wait anyway.
constexpr double kVsyncTrust = 0.75;

volatile std::sig_atomic_t g_interrupted = 0;
#ifdef _WIN32
void (*g_previous_sigint)(int) = SIG_DFL;  // Windows has signal() only
#else
struct sigaction g_previous_sigint;
#endif

void OnInterrupt(int) { g_interrupted = 1; }

void CheckQuit() {
  SdlVideoPump();
  const bool interrupted = g_interrupted != 0;
  if (!SdlVideoTakeQuit() && !interrupted) return;
  g_interrupted = 0;
  SdlVideoClearInput();
  RaiseQuit();
}

// Closing the console's window asks to leave.
void OnWindowEvent(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_CLOSE) SdlVideoRequestQuit();
}

void SleepSeconds(double seconds) {
  if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

// Holds the frame rate to the display's when presenting does not.
void Pace(ConsoleBackend* b) {
  const double now = PlatformClockSeconds();
  const double elapsed = now - b->last_frame;
  const double wanted = b->vsync ? b->period * kVsyncTrust : b->period;
  if (elapsed < wanted) SleepSeconds(wanted - elapsed);
  b->last_frame = PlatformClockSeconds();
}

double RefreshPeriod(SDL_Window* window) {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window);
  int hz = kFallbackRefreshHz;
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    hz = mode.refresh_rate;
  }
  return 1.0 / hz;
}

// True when the renderer's OpenGL is a software rasterizer (llvmpipe and
// friends on virtual displays): slower than SDL's own software renderer and
// without a real vertical sync.
bool OnSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const char* name = get_string ? reinterpret_cast<const char*>(get_string(kGlRenderer)) : nullptr;
  if (!name) return false;
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (std::strstr(name, soft)) return true;
  }
  return false;
}

SDL_Renderer* CreateRenderer(SDL_Window* window, bool* vsync) {
  SDL_Renderer* r =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (r && OnSoftwareGl(r)) {
    SDL_DestroyRenderer(r);
    r = nullptr;
  }
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_RendererInfo info;
  *vsync = r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) &&
           !(info.flags & SDL_RENDERER_SOFTWARE);
  return r;
}

// Full screen in the desktop's mode. The window is made at the desktop's size
// and place from the start: where no window manager acts on the full-screen
// request (bare X servers, Xvfb), X keeps the window at the size it was made
// with, while SDL renders for the whole screen, and only the top left part of
// the scaled picture would be seen.
SDL_Window* CreateFullScreenWindow(const char* title) {
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(0, &bounds) != 0) return nullptr;
  return SDL_CreateWindow(title, bounds.x, bounds.y, bounds.w, bounds.h,
                          SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
}

void Destroy(ConsoleBackend* b) {
  if (b->texture) SDL_DestroyTexture(b->texture);
  if (b->renderer) SDL_DestroyRenderer(b->renderer);
  if (b->sdl_window) {
    SdlVideoUnwatch(b->sdl_window);
    SDL_DestroyWindow(b->sdl_window);
  }
  delete b;
  SdlVideoStop();
}

}  // namespace

ConsoleBackend* BackendConsoleOpen(const char* title, int32_t width, int32_t height,
                                   bool fullscreen) {
  if (!SdlVideoStart()) return nullptr;

  auto* b = new ConsoleBackend;
  b->sdl_window = fullscreen ? CreateFullScreenWindow(title)
                             : SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED,
                                                SDL_WINDOWPOS_CENTERED, width, height, 0);
  if (b->sdl_window) b->renderer = CreateRenderer(b->sdl_window, &b->vsync);
  if (b->renderer) {
    SDL_RenderSetLogicalSize(b->renderer, width, height);  // fit and letterbox
    b->texture = SDL_CreateTexture(b->renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                   width, height);
  }
  if (!b->texture) {
    LogFormat(LogLevel::Error, "console: %s\n", SDL_GetError());
    Destroy(b);
    return nullptr;
  }
  if (fullscreen) SDL_ShowCursor(SDL_DISABLE);
  b->period = RefreshPeriod(b->sdl_window);
  b->last_frame = PlatformClockSeconds();
  b->window.kind = WindowKind::Console;
  b->window.backend = b;

#ifdef _WIN32
  g_previous_sigint = std::signal(SIGINT, OnInterrupt);
#else
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &g_previous_sigint);
#endif
  SdlVideoTakeKeyPress();  // a press from before the console does not count
  SdlVideoWatch(b->sdl_window, OnWindowEvent,
                fullscreen ? SdlWindowRole::Other : SdlWindowRole::Console);
  return b;
}

void BackendConsolePresent(ConsoleBackend* b, const uint32_t* pixels, int32_t width, int32_t) {
  CheckQuit();
  SDL_UpdateTexture(b->texture, nullptr, pixels, width * 4);
  SDL_SetRenderDrawColor(b->renderer, 0, 0, 0, 255);
  SDL_RenderClear(b->renderer);
  SDL_RenderCopy(b->renderer, b->texture, nullptr, nullptr);
  SDL_RenderPresent(b->renderer);
  TextScreenRefresh();
  Pace(b);
}

int32_t BackendConsoleKey(ConsoleBackend*) {
  CheckQuit();
  return SdlVideoTakeKeyPress() ? 1 : 0;
}

int32_t BackendConsoleBits(ConsoleBackend* b) {
  // Bytes, not significant bits: a 32-bit desktop without alpha is still 32.
  return SDL_BYTESPERPIXEL(SDL_GetWindowPixelFormat(b->sdl_window)) * 8;
}

HWND BackendConsoleWindow(ConsoleBackend* b) { return &b->window; }

void BackendConsoleClose(ConsoleBackend* b) {
#ifdef _WIN32
  std::signal(SIGINT, g_previous_sigint);
#else
  sigaction(SIGINT, &g_previous_sigint, nullptr);
#endif
  Destroy(b);
}

bool BackendConsoleSetWindowPos(HWND window, HWND insert_after, int x, int y, int cx, int cy,
                                UINT flags) {
  if (!window || window->kind != WindowKind::Console || !window->backend) return false;
  SDL_Window* w = static_cast<ConsoleBackend*>(window->backend)->sdl_window;
  if (insert_after == HWND_TOPMOST) SDL_SetWindowAlwaysOnTop(w, SDL_TRUE);
  if (!(flags & SWP_NOMOVE)) SDL_SetWindowPosition(w, x, y);
  if (!(flags & SWP_NOSIZE)) SDL_SetWindowSize(w, cx, cy);
  return true;
}

}  // namespace zemlo99
