// show_check.cpp - checks what a visitor of the intro sees and hears, from
// screenshots, a raw audio file and a headless capture.
//
//   show_check screens BG.ppm SHOT1.png SHOT2.png   two screenshots of the show
//   show_check audio AUDIO.raw                      signed 16-bit samples, not silent
//   show_check capture DIR BG.ppm LOADING.ppm       zemlo99-capture --debug output
//
// A screenshot may be the 640 x 480 picture itself (windowed) or the whole
// screen of a full-screen run, where the picture is scaled by nearest
// neighbour to fit, centred, with black bars; either must match exactly. Exit 0 when everything
// holds; otherwise every failed check is printed and the exit code is 1.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_PNM
// GCC 14 finds a maybe-uninitialized read in stb's PNG decoder once it is
// inlined here: the library's code, which warnings as errors must not stop.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "picture.h"
#include "test_files.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kScrollerTop = 98;
constexpr int kScrollerHeight = 190;

struct Rect {
  int left, top, right, bottom;  // right and bottom exclusive
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};
constexpr Rect kScroller{20, kScrollerTop, 620, kScrollerTop + kScrollerHeight};
constexpr Rect kBox{413, 324, 605, 452};

int g_failures = 0;

void Fail(const std::string& what) {
  std::printf("FAIL: %s\n", what.c_str());
  ++g_failures;
}

bool Load(const std::string& path, Picture& out) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 3);
  if (!data) {
    Fail("cannot read " + path);
    return false;
  }
  out.width = w;
  out.height = h;
  out.pixels.resize(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < out.pixels.size(); ++i) {
    out.pixels[i] =
        (uint32_t{data[3 * i]} << 16) | (uint32_t{data[3 * i + 1]} << 8) | data[3 * i + 2];
  }
  stbi_image_free(data);
  return true;
}

// Where the 640 x 480 picture lies on a screen: the largest whole-aspect fit,
// centred, as the console scales it.
struct Placement {
  int x = 0, y = 0, w = kWidth, h = kHeight;
};

Placement Place(int screen_w, int screen_h) {
  Placement p;
  if (screen_w * kHeight <= screen_h * kWidth) {
    p.w = screen_w;
    p.h = screen_w * kHeight / kWidth;
  } else {
    p.h = screen_h;
    p.w = screen_h * kWidth / kHeight;
  }
  p.x = (screen_w - p.w) / 2;
  p.y = (screen_h - p.h) / 2;
  return p;
}

// The picture pixel a screen pixel shows under nearest-neighbour scaling: the
// one under the screen pixel's centre. Where the centre falls on the border
// of two picture pixels, renderers may take either: `tie` says so.
int Source(int d, int size, int from, bool& tie) {
  const int64_t centre = (2 * int64_t{d} + 1) * from;
  const int64_t step = 2 * int64_t{size};
  tie = centre % step == 0 && centre > 0;
  return std::min(from - 1, static_cast<int>(centre / step));
}

bool Moving(int x, int y) { return kScroller.Contains(x, y) || kBox.Contains(x, y); }

// True when a screen pixel inside the picture shows the background, or a
// picture pixel of the scroller or the box, which this check leaves alone.
bool StillAsExpected(const Picture& bg, const Placement& p, int x, int y, uint32_t pixel) {
  bool tie_x = false, tie_y = false;
  const int sx = Source(x - p.x, p.w, kWidth, tie_x), sy = Source(y - p.y, p.h, kHeight, tie_y);
  for (int ty = 0; ty <= int{tie_y}; ++ty) {
    for (int tx = 0; tx <= int{tie_x}; ++tx) {
      if (Moving(sx - tx, sy - ty) || bg.At(sx - tx, sy - ty) == pixel) return true;
    }
  }
  return false;
}

// Outside the scroller window and the box the screen shows the background;
// the letterbox bars are black.
void CheckStill(const Picture& bg, const Picture& shot, const std::string& name) {
  const Placement p = Place(shot.width, shot.height);
  long wrong = 0, bars = 0;
  int first_x = -1, first_y = -1;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const uint32_t pixel = shot.At(x, y);
      if (x < p.x || x >= p.x + p.w || y < p.y || y >= p.y + p.h) {
        if (pixel != 0) ++bars;
        continue;
      }
      if (StillAsExpected(bg, p, x, y, pixel)) continue;
      if (wrong++ == 0) first_x = x, first_y = y;
    }
  }
  if (wrong) {
    Fail(name + ": " + std::to_string(wrong) +
         " pixels outside the scroller and the box differ from the " +
         "background, the first at (" + std::to_string(first_x) + "," + std::to_string(first_y) +
         ")");
  }
  if (bars)
    Fail(name + ": " + std::to_string(bars) + " pixels of the letterbox bars are not black");
}

// Pixels of a region (in picture coordinates) that differ between two shots.
long Changed(const Picture& a, const Picture& b, const Rect& r) {
  const Placement p = Place(a.width, a.height);
  const int left = p.x + r.left * p.w / kWidth, right = p.x + r.right * p.w / kWidth;
  const int top = p.y + r.top * p.h / kHeight, bottom = p.y + r.bottom * p.h / kHeight;
  long changed = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) changed += a.At(x, y) != b.At(x, y);
  return changed;
}

int Screens(const std::string& bg_path, const std::string& shot1_path,
            const std::string& shot2_path) {
  Picture bg, shot1, shot2;
  if (!Load(bg_path, bg) || !Load(shot1_path, shot1) || !Load(shot2_path, shot2)) return 1;
  if (bg.width != kWidth || bg.height != kHeight) Fail("the background is not 640 x 480");
  if (shot1.width != shot2.width || shot1.height != shot2.height)
    Fail("the screenshots differ in size");
  if (g_failures) return 1;
  std::printf("screenshots of %dx%d\n", shot1.width, shot1.height);
  CheckStill(bg, shot1, shot1_path);
  CheckStill(bg, shot2, shot2_path);
  // Something moves in each of them: at least a hundredth of the area.
  const long scroller = Changed(shot1, shot2, kScroller), box = Changed(shot1, shot2, kBox);
  std::printf("changed pixels: scroller %ld, box %ld\n", scroller, box);
  if (scroller < 600 * 190 / 100) Fail("the scroller window does not move between the screenshots");
  if (box < 192 * 128 / 100) Fail("the animation box does not move between the screenshots");
  return g_failures ? 1 : 0;
}

// --- audio ---------------------------------------------------------------------

int Audio(const std::string& path) {
  const std::vector<unsigned char> bytes = ReadFileBytes(path);
  const size_t samples = bytes.size() / 2;
  double energy = 0;
  long loud = 0;
  for (size_t i = 0; i < samples; ++i) {
    const auto v = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    energy += static_cast<double>(v) * v;
    loud += std::abs(int{v}) > 256;
  }
  const double rms = samples ? std::sqrt(energy / samples) : 0.0;
  std::printf("%zu samples, rms %.1f, %ld above 256\n", samples, rms, loud);
  // Over a second of stereo at the lowest rate, and audible for a good part.
  if (samples < 2 * 8000) Fail("less than a second of audio");
  if (rms < 100.0 || loud < static_cast<long>(samples / 20)) Fail("the audio is silent");
  return g_failures ? 1 : 0;
}

// --- capture -------------------------------------------------------------------

constexpr double kFps = 50.0;
constexpr int kScrollRows = 15;    // per second
constexpr int kPresentations = 5;  // loading screen, then the background four times

std::string FrameName(const std::string& dir, int index) {
  char name[32];
  std::snprintf(name, sizeof name, "/frame-%05d.png", index);
  return dir + name;
}

bool Equal(const Picture& a, const Picture& b, const Rect& r) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}

// The text's shift between two frames of the scroller window: the k for which
// the later frame's row y shows most of the earlier frame's text of row y + k.
// Background pixels are left out, since they do not move. Only the window's
// plain middle rows count; its top and bottom rows fade.
int TextShift(const Picture& bg, const Picture& early, const Picture& late) {
  constexpr int kMaxShift = 40, kFirstRow = 30, kLastRow = kScrollerHeight - 30 - kMaxShift;
  int best = -1;
  long best_score = -1;
  for (int k = 0; k <= kMaxShift; ++k) {
    long score = 0;
    for (int row = kFirstRow; row < kLastRow; ++row) {
      const int y = kScrollerTop + row;
      for (int x = kScroller.left; x < kScroller.right; ++x) {
        const uint32_t text = early.At(x, y + k);
        score += text != bg.At(x, y + k) && late.At(x, y) == text;
      }
    }
    if (score > best_score) best_score = score, best = k;
  }
  return best;
}

void CheckLog(const std::string& path) {
  const std::string log = ReadFileText(path);
  const char* const lines[] = {"Opening fullscreen console in 640x480 32 bit",
                               "Console open. Got a 640x480 console in 32 bits",
                               "Loading module Zedad Uzov Ovod.xm",
                               "Stopping music",
                               "Freeing module",
                               "End of demo, I hope you enjoyed it :)"};
  size_t at = 0;
  for (const char* line : lines) {
    const size_t found = log.find(line, at);
    if (found == std::string::npos) {
      Fail(path + ": \"" + line + "\" missing or out of order");
      return;
    }
    at = found + std::string(line).size();
  }
}

int Capture(const std::string& dir, const std::string& bg_path, const std::string& loading_path) {
  Picture bg, loading;
  if (!Load(bg_path, bg) || !Load(loading_path, loading)) return 1;
  const Rect whole{0, 0, kWidth, kHeight};
  std::vector<Picture> frames;
  for (int i = 0;; ++i) {
    Picture frame;
    const std::string name = FrameName(dir, i);
    if (!std::ifstream(name)) break;
    if (!Load(name, frame)) return 1;
    frames.push_back(std::move(frame));
  }
  const int loop_frames = static_cast<int>(frames.size()) - kPresentations;
  std::printf("%zu frames, %d of them in the loop\n", frames.size(), loop_frames);
  if (loop_frames < 10 * kFps) {
    Fail("fewer than ten seconds of frames");
    return 1;
  }
  if (!Equal(frames[0], loading, whole)) Fail("the first frame is not the loading screen");
  for (int i = 1; i < kPresentations; ++i)
    if (!Equal(frames[i], bg, whole)) Fail("frame " + std::to_string(i) + " is not the background");

  // The scroller: 15 rows further after each second of frames. The frames
  // compared lie between two rows' times (0.3 rows an update), where rounding
  // of the clock cannot tip the row either way.
  constexpr int kBetweenRows = 2;
  for (int second = 0; second + 1 < loop_frames / kFps; ++second) {
    const int n = kPresentations + kBetweenRows + second * static_cast<int>(kFps);
    const int shift = TextShift(bg, frames[n], frames[n + static_cast<int>(kFps)]);
    if (shift != kScrollRows) {
      Fail("the text moved " + std::to_string(shift) + " rows in second " + std::to_string(second));
    }
  }

  // The box: a new frame every other update at 50 updates a second. Counted
  // second by second: a clock reading just short of a frame's time moves one
  // change by an update, an animation handing over to the next may add one.
  for (int second = 0; second < loop_frames / kFps; ++second) {
    const int first = kPresentations + second * static_cast<int>(kFps);
    int changes = 0;
    for (int i = std::max(first, kPresentations + 1); i < first + kFps; ++i)
      changes += !Equal(frames[i - 1], frames[i], kBox);
    if (changes < 22 || changes > 26) {
      Fail("the box changed " + std::to_string(changes) + " times in second " +
           std::to_string(second));
    }
  }

  CheckLog(dir + "/debug.txt");
  return g_failures ? 1 : 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: show_check screens BG SHOT1 SHOT2 | audio FILE | capture DIR BG LOADING\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 4 && args[0] == "screens") return Screens(args[1], args[2], args[3]);
  if (args.size() == 2 && args[0] == "audio") return Audio(args[1]);
  if (args.size() == 4 && args[0] == "capture") return Capture(args[1], args[2], args[3]);
  return Usage();
}
