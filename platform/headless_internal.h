// headless_internal.h - how the parts of the headless backend reach each other.
#pragma once

#include <cstdint>

// Renders the audio of console update `update` (from 0) at `fps` frames a second.
void HeadlessMusicAdvance(uint64_t update, double fps);
// Each part's share of HeadlessReset.
void HeadlessMusicReset();
void HeadlessDialogReset();
