// sdl_video.cpp - SDL video start-up, the event pump, the clock and window
// placement for the console and the text screen (sdl_video.h).
//
// Placement: when both a windowed console and the text screen are open and the
// display's usable area holds them side by side with a gap, the console goes
// left and the text screen right, the pair centred on the display, each centred
// vertically. The console is kept on top of other windows, so stacking the
// text screen behind it would hide it.
#include "sdl_video.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "key_rule.h"
#include "log.h"
#include "timer.h"

namespace {

constexpr int kGap = 16;  // pixels between the two windows, beyond their frames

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

SDL_Window* FindRole(SdlWindowRole role) {
  for (const Watched& w : g_watched) {
    if (w.role == role) return w.window;
  }
  return nullptr;
}

// The window's outer size, frame included where the window manager tells it.
void OuterSize(SDL_Window* window, int* w, int* h, int* left, int* top) {
  int top_b = 0, left_b = 0, bottom_b = 0, right_b = 0;
  if (SDL_GetWindowBordersSize(window, &top_b, &left_b, &bottom_b, &right_b) != 0) {
    top_b = left_b = bottom_b = right_b = 0;
  }
  SDL_GetWindowSize(window, w, h);
  *w += left_b + right_b;
  *h += top_b + bottom_b;
  *left = left_b;
  *top = top_b;
}

void PlaceSideBySide() {
  SDL_Window* console = FindRole(SdlWindowRole::Console);
  SDL_Window* text = FindRole(SdlWindowRole::TextScreen);
  if (!console || !text) return;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(console));
  SDL_Rect area;
  if (SDL_GetDisplayUsableBounds(display, &area) != 0) return;
  int cw, ch, cl, ct, tw, th, tl, tt;
  OuterSize(console, &cw, &ch, &cl, &ct);
  OuterSize(text, &tw, &th, &tl, &tt);
  const int total = cw + kGap + tw;
  if (total > area.w || std::max(ch, th) > area.h) return;  // no room: places stay
  const int x = area.x + (area.w - total) / 2;
  SDL_SetWindowPosition(console, x + cl, area.y + (area.h - ch) / 2 + ct);
  SDL_SetWindowPosition(text, x + cw + kGap + tl, area.y + (area.h - th) / 2 + tt);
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
  if (role != SdlWindowRole::Other) PlaceSideBySide();
}

void SdlVideoUnwatch(SDL_Window* window) {
  std::erase_if(g_watched, [window](const Watched& w) { return w.window == window; });
}
