// web_internal.h - how the parts of the browser backend reach the page. Each zw_ function is
// written in JavaScript (library_zemlo99.js); those marked "yields" suspend the program
// through ASYNCIFY until the browser calls back, so the driver's blocking loops stay as they
// are and the page keeps running between console updates.
#pragma once

#include <cstdint>

namespace zemlo99 {

extern "C" {
// --- console -------------------------------------------------------------------------
// Virtual clock rate from the page's "?virtual=F" (0: real time), and "&hold=N" (0: none).
double zw_virtual_fps();
int zw_hold_after();
// Shows the canvas; enters full screen when asked and the browser allows it.
void zw_console_open(int width, int height, int fullscreen);
// Draws width * height RGBA pixels, counts the update, then yields: to the next animation
// frame in real time, to the event loop on the virtual clock. On the hold update it
// reports "held" and never returns.
void zw_console_present(const uint8_t* rgba, int width, int height);
// Key presses since the last call; -1 when the visitor asked to leave (Escape, the end of
// full screen).
int zw_console_keys();
void zw_console_close();
double zw_clock_seconds();

// --- dialogs and message boxes --------------------------------------------------------
// Lays out the dialog described in JSON (rectangles unused) in the font the page draws its
// forms in, without showing it, and measures: for each of its `count` controls the pixels
// its label needs (text and what the control draws beside it; -1 for lists and group boxes)
// into `needed`, the width of `alphabet` and the line height into font[0], font[1].
void zw_dialog_measure(const char* json, const char* alphabet, int count, double* needed,
                       int* font);
// Shows (or redraws) dialog `handle` from its description in JSON: control kinds and check
// states by name (dialog_web.cpp), rectangles in pixels.
void zw_dialog_show(int handle, const char* json);
// Yields until the visitor acts on dialog `handle`, and names the action in `action` (at
// most `action_size` bytes with the terminating zero): "click" on control `*id`, "select"
// of entry `*selection` in list `*id`, "cancel" for Escape and the close box.
void zw_dialog_wait(int handle, char* action, int action_size, int* id, int* selection);
void zw_dialog_close(int handle);
// An in-page box with the text; does not wait.
void zw_message_box(const char* text, const char* caption);

// --- text screen ----------------------------------------------------------------------
// Shows the panel; `styles` holds the CSS look of attributes 0 to 255, one a line, and
// the grid is `columns` x `rows` cells (base/text_grid.h).
void zw_text_open(const char* styles, int columns, int rows);
// columns x rows character, attribute pairs, each character drawn as it is (0x20 for a blank).
void zw_text_draw(const uint8_t* cells);
void zw_text_close();

// --- audio ----------------------------------------------------------------------------
// Starts the page's audio at `rate` (or what the browser gives); returns the real rate, 0
// when the browser has no audio.
int zw_audio_open(int rate);
void zw_audio_close();
}

}  // namespace zemlo99
