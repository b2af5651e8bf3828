// real_internal.h - how the parts of the real backend (SDL console and audio,
// FLTK dialogs, SDL2_ttf text screen) reach each other.
#pragma once

#include <SDL.h>

#include "window.h"

// Starts SDL video with the hints both windows need; false without a display.
bool RealInitVideo();

// Reads every waiting SDL event: the console's key presses and quit requests,
// and the text screen's window events. Called from console Update/Key and the
// text screen's refresh, so that both windows stay responsive.
void RealPumpEvents();

// The text screen's part of the event pump.
bool TextScreenOwnsWindow(Uint32 window_id);
void TextScreenHandleEvent(const SDL_Event& event);

// Whether an X display can be reached (FLTK would end the process otherwise).
bool RealHasDisplay();
// A modal message box through FLTK; the caller checks RealHasDisplay first.
void RealShowMessage(const char* text, const char* caption, bool error_icon);

// SetWindowPos for the console window: SDL's always-on-top for HWND_TOPMOST,
// and a move or resize unless the flags say otherwise.
bool ConsoleSetWindowPos(HWND window, HWND insert_after, int x, int y, int cx, int cy, unsigned flags);
