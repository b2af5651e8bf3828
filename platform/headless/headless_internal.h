// headless_internal.h - how the parts of the headless backend reach each other.
#pragma once

#include <cstdint>

#include "dialog.h"

namespace zemlo99 {

// The virtual clock (clock_headless.cpp): one console update is 1/fps seconds.
void HeadlessClockTick();
double HeadlessClockFps();
void HeadlessClockReset();
// Renders the audio of console update `update` (from 0) at `fps` frames a second.
void HeadlessMusicAdvance(uint64_t update, double fps);
// Adds a SetWindowPos call to HeadlessWindowCalls, for console and dialog handles alike.
bool HeadlessRecordWindowCall(HWND window, HWND insert_after, int x, int y, int cx, int cy,
                              UINT flags);
// Each part's share of HeadlessReset.
void HeadlessMusicReset();
void HeadlessDialogReset();

}  // namespace zemlo99
