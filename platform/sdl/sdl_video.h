// sdl_video.h - SDL video start-up, the one event pump, the keyboard and quit
// state, the clock, and the placement of our windows; shared by the console
// and the text screen of the SDL backend.
//
//   if (!SdlVideoStart()) return nullptr;        // false without a display
//   SdlVideoWatch(window, OnWindowEvent, SdlWindowRole::Console);
//   SdlVideoPump();                              // every waiting event
//   if (SdlVideoTakeQuit()) RaiseQuit();
//   if (SdlVideoTakeKeyPress()) ...;
//   SdlVideoUnwatch(window);  SdlVideoStop();
//
// Key presses count in any of our windows, by the one key rule (key_rule.h):
// Escape, Alt+F4 and Ctrl+C ask to leave, a modifier or lock key alone does
// nothing. SDL's quit event asks to leave as well, and so may a window's event
// handler (SdlVideoRequestQuit). Start and Stop pair up like SDL_InitSubSystem
// and SDL_QuitSubSystem.
#pragma once

#include <SDL.h>

namespace zemlo99 {

bool SdlVideoStart();
void SdlVideoStop();

// Reads every waiting SDL event: key presses and quit requests are kept for
// the Take calls below, window events go to the watching window's handler.
void SdlVideoPump();
bool SdlVideoTakeKeyPress();
bool SdlVideoTakeQuit();
void SdlVideoRequestQuit();
// Forgets waiting key presses and quit requests.
void SdlVideoClearInput();

// Windows we place: a windowed console and the text screen join the window
// pair (backend/window_pair.h) and stand side by side, centred together, when
// the desktop has room for both; otherwise each keeps the place it was made
// at. Other windows (full screen) take no part.
enum class SdlWindowRole { Other, Console, TextScreen };
using SdlWindowHandler = void (*)(const SDL_WindowEvent& event);
void SdlVideoWatch(SDL_Window* window, SdlWindowHandler handler, SdlWindowRole role);
void SdlVideoUnwatch(SDL_Window* window);

}  // namespace zemlo99
