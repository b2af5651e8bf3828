// sdl_video.cpp - SDL video start-up, the event pump, the clock and window
// placement for the console and the text screen (sdl_video.h).
//
// Placement: a windowed console and the text screen join the platform's
// window pair (backend/window_pair.h), whose one rule places them side by
// side; on Windows the text screen there is the Win32 backend's.
#include "sdl_video.h"

#ifdef _WIN32
#include <SDL_syswm.h>
#endif

#include <algorithm>
#include <cstring>
#include <vector>

#include "key_rule.h"
#include "log.h"
#include "timer.h"
#include "window_pair.h"

namespace zemlo99 {

namespace {

struct Watched {
  SDL_Window* window;
  SdlWindowHandler handler;
  SdlWindowRole role;
};

std::vector<Watched> g_watched;
bool g_key_waiting = false;
bool g_quit = false;

// SDL's name for a key in the terms of the one key rule (key_rule.h).
KeyName KeyNameOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
      return KeyName::Escape;
    case SDLK_F4:
      return KeyName::F4;
    case SDLK_c:
      return KeyName::C;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return KeyName::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return KeyName::Ctrl;
    case SDLK_LALT:
    case SDLK_RALT:
      return KeyName::Alt;
    case SDLK_MODE:
      return KeyName::AltGr;
    case SDLK_LGUI:
    case SDLK_RGUI:
      return KeyName::Meta;
    case SDLK_CAPSLOCK:
      return KeyName::CapsLock;
    case SDLK_NUMLOCKCLEAR:
      return KeyName::NumLock;
    case SDLK_SCROLLLOCK:
      return KeyName::ScrollLock;
    default:
      return KeyName::Other;
  }
}

void HandleKey(const SDL_KeyboardEvent& key) {
  const Uint16 mod = key.keysym.mod;
  const unsigned modifiers =
      ((mod & KMOD_CTRL) ? kKeyModCtrl : 0u) | ((mod & KMOD_ALT) ? kKeyModAlt : 0u);
  switch (KeyRuleApply(KeyNameOf(key.keysym.sym), modifiers, key.repeat != 0)) {
    case KeyEffect::Quit:
      g_quit = true;
      break;
    case KeyEffect::Press:
      g_key_waiting = true;
      break;
    case KeyEffect::None:
      break;
  }
}

void Borders(SDL_Window* window, int* top, int* left, int* bottom, int* right) {
  if (SDL_GetWindowBordersSize(window, top, left, bottom, right) != 0) {
    *top = *left = *bottom = *right = 0;
  }
}

// The window's outer rectangle, frame included where the window manager tells it.
bool OuterRect(void* window, ScreenRect* rect) {
  auto* w = static_cast<SDL_Window*>(window);
  int top, left, bottom, right;
  Borders(w, &top, &left, &bottom, &right);
  SDL_GetWindowPosition(w, &rect->x, &rect->y);
  SDL_GetWindowSize(w, &rect->w, &rect->h);
  rect->x -= left;
  rect->y -= top;
  rect->w += left + right;
  rect->h += top + bottom;
  return true;
}

void MoveOuter(void* window, int x, int y) {
  auto* w = static_cast<SDL_Window*>(window);
  int top, left, bottom, right;
  Borders(w, &top, &left, &bottom, &right);
  SDL_SetWindowPosition(w, x + left, y + top);
}

bool UsableArea(void* window, ScreenRect* area) {
  const int display = std::max(0, SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(window)));
  SDL_Rect r;
  if (SDL_GetDisplayUsableBounds(display, &r) != 0) return false;
  *area = {r.x, r.y, r.w, r.h};
  return true;
}

// The system's handle of the window, where another backend needs it (Windows).
void* SystemWindow(SDL_Window* window) {
#ifdef _WIN32
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_WINDOWS)
    return info.info.win.window;
#else
  (void)window;
#endif
  return nullptr;
}

}  // namespace

double PlatformClockSeconds() {
  static const Uint64 origin = SDL_GetPerformanceCounter();
  return static_cast<double>(SDL_GetPerformanceCounter() - origin) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

bool SdlVideoStart() {
  // Ctrl+C in the terminal is ours to turn into "quit", and closing one of our
  // two windows must not end the whole program behind the driver's back.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    // On X11 the software renderer presents best straight through shared memory.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0)
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return true;
  }
  LogFormat(LogLevel::Error, "video: %s\n", SDL_GetError());
  return false;
}

void SdlVideoStop() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

void SdlVideoPump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) g_quit = true;
    if (e.type == SDL_KEYDOWN) HandleKey(e.key);
    if (e.type != SDL_WINDOWEVENT) continue;
    for (const Watched& w : g_watched) {
      if (SDL_GetWindowID(w.window) != e.window.windowID) continue;
      w.handler(e.window);  // may unwatch: leave the loop at once
      break;
    }
  }
}

bool SdlVideoTakeKeyPress() {
  const bool waiting = g_key_waiting;
  g_key_waiting = false;
  return waiting;
}

bool SdlVideoTakeQuit() {
  const bool quit = g_quit;
  g_quit = false;
  return quit;
}

void SdlVideoRequestQuit() { g_quit = true; }

void SdlVideoClearInput() {
  g_key_waiting = false;
  g_quit = false;
}

void SdlVideoWatch(SDL_Window* window, SdlWindowHandler handler, SdlWindowRole role) {
  g_watched.push_back({window, handler, role});
  if (role == SdlWindowRole::Other) return;
  const PairedWindow paired = {window, SystemWindow(window), OuterRect, MoveOuter, UsableArea};
  WindowPairJoin(role == SdlWindowRole::Console ? WindowPairRole::Console : WindowPairRole::Viewer,
                 paired);
}

void SdlVideoUnwatch(SDL_Window* window) {
  std::erase_if(g_watched, [window](const Watched& w) { return w.window == window; });
  WindowPairLeave(WindowPairRole::Console, window);
  WindowPairLeave(WindowPairRole::Viewer, window);
}

}  // namespace zemlo99
