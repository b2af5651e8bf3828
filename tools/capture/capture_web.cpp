// capture_web.cpp - the capture as a module of its own for the browser
// (zemlo99-capture.js and .wasm, loaded by the maker page's video worker): a show's
// archive from bytes, how many updates its pass runs, and the run itself, in which every
// console update's pixels and the sound mixed for that update go to the page's
// Module.takeFrame as they come. The run waits (ASYNCIFY) until the page has taken each
// frame, so a slow encoder holds the intro back instead of piling frames up.
//
//   const length = Module._zc_open(bytes, size);          // loop updates, 0: see zc_error
//   Module.takeFrame = async (pixels, w, h, sound, soundFrames, rate) => { ... };
//   const ok = await Module.ccall('zc_run', 'number', [], [], { async: true });
//
// The intro reads the show from its working directory: the archive is written to
// /show/zemlo99.ks in memory and the run starts there, as zemlo99-capture does in a
// scratch folder. The video is 50 updates a second, as mkshow records a release.
#include <emscripten/emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "capture_pass.h"
#include "headless.h"

using namespace zemlo99;

namespace {

constexpr double kVideoFps = 50;
constexpr char kShowDir[] = "/show";
constexpr char kArchive[] = "zemlo99.ks";

std::string g_error;
double g_pass_seconds = 0;

bool WriteArchive(const uint8_t* bytes, size_t length) {
  mkdir(kShowDir, 0755);
  if (chdir(kShowDir) != 0) return false;
  std::FILE* file = std::fopen(kArchive, "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes, 1, length, file) == length;
  return std::fclose(file) == 0 && written;
}

}  // namespace

// Hands one frame and its sound to the page and waits until the page has taken them.
EM_ASYNC_JS(void, zc_take_frame,
            (const uint32_t* pixels, int32_t width, int32_t height, const int16_t* sound,
             int32_t sound_frames, int32_t rate),
            { await Module.takeFrame(pixels, width, height, sound, sound_frames, rate); });

extern "C" {

// Opens the show in the archive's bytes (the caller's; copied): the number of console
// updates the pass's loop runs before its key press (the loading screen's few come on
// top), or 0 when the archive or its info sheet cannot be read (zc_error says why).
EMSCRIPTEN_KEEPALIVE double zc_open(const uint8_t* bytes, size_t length) {
  g_error.clear();
  g_pass_seconds = 0;
  if (!WriteArchive(bytes, length)) {
    g_error = "cannot write the archive into the capture's memory";
    return 0;
  }
  double seconds = 0;
  if (!CapturePassSeconds(kArchive, kVideoFps, &seconds, &g_error)) return 0;
  g_pass_seconds = seconds;
  return std::llround(seconds * kVideoFps);
}

EMSCRIPTEN_KEEPALIVE double zc_fps() { return kVideoFps; }

// The last failure's reason, one line.
EMSCRIPTEN_KEEPALIVE const char* zc_error() { return g_error.c_str(); }

// Runs the opened show's pass, every update through Module.takeFrame: 1 when it ran to
// its end, 0 when it stopped on an error the intro reported (zc_error).
EMSCRIPTEN_KEEPALIVE int zc_run() {
  if (g_pass_seconds <= 0) {
    g_error = "no show opened";
    return 0;
  }
  CaptureOptions options;
  options.seconds = g_pass_seconds;
  options.fps = kVideoFps;
  int rate_index = 0;
  CaptureRateIndex(options.rate, rate_index);
  size_t sent = 0;  // samples of HeadlessAudio already handed on
  RunCapturePass(options, rate_index,
                 [&sent](const uint32_t* pixels, int32_t width, int32_t height) {
                   const std::vector<int16_t>& sound = HeadlessAudio();
                   const int16_t* fresh = sound.data() + sent;
                   const auto frames = static_cast<int32_t>((sound.size() - sent) / 2);
                   sent = sound.size();
                   zc_take_frame(pixels, width, height, fresh, frames, HeadlessAudioRate());
                 });
  if (!HeadlessReportedErrors().empty()) {
    g_error = "the intro stopped: " + HeadlessReportedErrors().front();
    return 0;
  }
  if (!HeadlessMessageBoxes().empty()) {
    g_error = "the intro stopped: " + HeadlessMessageBoxes().front().text;
    return 0;
  }
  return 1;
}

}  // extern "C"
