// presentation_pass.h - one showing of the intro: loading screen, music and
// media loading, the presentation loop until a key press, then the release of
// everything the pass loaded.
//
//   RunPresentationPass(console, Area{0, 0, 640, 480}, Format32());
//   // throws DynamicError when the module, an animation or a picture is missing
//
// The song the pass plays is the driver's current song; on the error path the
// driver's handler stops and frees it (FreeCurrentSong), after everything else
// the pass made has been released by unwinding.
#pragma once

#include "buffer.h"
#include "console.h"
#include "format.h"
#include "music.h"

// The song playing now and the module bytes behind it, which must outlive it.
struct CurrentSongRecord {
  FMUSIC_MODULE* song = nullptr;
  zemlo99::OwnedBuffer data;
};
extern CurrentSongRecord CurrentSong;

// Logs "Stopping music" and "Freeing module", stops and frees the current song
// and then its bytes. Does nothing when no song is loaded.
void FreeCurrentSong();

void RunPresentationPass(zemlo99::Console& console, const zemlo99::Area& screen,
                         const zemlo99::Format& format);
