// effects.cpp - the ten effects. Each takes the phase t in [0, 1) of its loop; every
// moving term uses whole turns of kTau * t or shifts by whole texture periods.
#include "effects.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "canvas.h"
#include "prng.h"
#include "steady_math.h"

using namespace zemlo99;

namespace {

constexpr float kCentreX = kAnimationWidth / 2.0f;
constexpr float kCentreY = kAnimationHeight / 2.0f;

// Never reaches 1: four frames give 0, 0.25, 0.5 and 0.75, so frame 0 follows the last without a
// repeated picture.
float Phase(int32_t frame, int32_t count) {
  return static_cast<float>(frame) / static_cast<float>(count);
}

// Runs pixel(x, y, t) for every pixel of every frame; x and y are pixel centres.
template <class PixelFn>
Frames PerPixel(int32_t count, PixelFn pixel) {
  // All frames are allocated up front and filled row by row. The callback runs only during this
  // call, so the effects can capture local palettes by reference.
  Frames frames(count, Frame(kAnimationWidth * kAnimationHeight));
  for (int32_t f = 0; f < count; ++f) {
    const float t = Phase(f, count);
    for (int32_t y = 0; y < kAnimationHeight; ++y)
      for (int32_t x = 0; x < kAnimationWidth; ++x)
        frames[f][y * kAnimationWidth + x] =
            pixel(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, t);
  }
  return frames;
}

}  // namespace

// Four interfering sine fields through a cycling rainbow.
Frames Plasma(int32_t count) {
  const Palette p = MakePalette({{0.0f, 0x101060},
                                 {0.2f, 0xB0208F},
                                 {0.4f, 0xFF8030},
                                 {0.6f, 0xFFF0A0},
                                 {0.8f, 0x30C0E0},
                                 {1.0f, 0x101060}});
  return PerPixel(count, [&p](float x, float y, float t) {
    const float a = kTau * t;
    // The centre of the circular waves follows a closed figure, turning once across and twice up
    // and down per loop.
    const float cx = kCentreX + 26.0f * SteadyCos(a), cy = kCentreY + 18.0f * SteadySin(2.0f * a);
    float v = SteadySin(x * 0.11f + a) + SteadySin(y * 0.14f - 2.0f * a) +
              SteadySin((x + y) * 0.07f + a) + SteadySin(SteadyHypot(x - cx, y - cy) * 0.16f - a);
    // The four sines sum to between -4 and 4, which spreads over 192 entries either way. The t
    // term moves through the palette exactly once, and its equal end colours hide the wrap.
    return PaletteWrap(p, v * 48.0f + t * 256.0f);
  });
}

// Flight down a checkered tube whose mouth swings around.
Frames Tunnel(int32_t count) {
  constexpr float kTexture = 64.0f;
  const Palette p =
      MakePalette({{0.0f, 0x000000}, {0.5f, 0x2040A0}, {0.8f, 0x60E0FF}, {1.0f, 0xFFFFFF}});
  return PerPixel(count, [&p](float x, float y, float t) {
    const float a = kTau * t;
    const float dx = x - (kCentreX + 12.0f * SteadySin(a)),
                dy = y - (kCentreY + 8.0f * SteadySin(2.0f * a));
    // The added half keeps r above zero for the division below.
    const float r = SteadyHypot(dx, dy) + 0.5f;
    // The angle covers 128 texels per turn, two texture periods, so the jump where atan2 switches
    // sign lands on the same texel. The t term adds one whole period.
    const float u = std::atan2(dy, dx) / kTau * 2.0f * kTexture + t * kTexture;
    // The reciprocal gives the depth: r = 16 yields 100 and r = 32 yields 50, so the texture
    // crowds together near the middle. It advances two periods per loop.
    const float v = 1600.0f / r + t * 2.0f * kTexture;
    const int iu = static_cast<int>(std::floor(u)) & 63, iv = static_cast<int>(std::floor(v)) & 63;
    // Bit 3 of each coordinate flips every eight texels, which makes squares of 8 by 8.
    const bool check = ((iu >> 3) ^ (iv >> 3)) & 1;
    const float texel = (check ? 0.75f : 0.35f) + 0.25f * static_cast<float>((iu ^ iv) & 7) / 7.0f;
    // Darkens towards the centre, which is the far end of the tube, and reaches full brightness 44
    // pixels out.
    const float shade = std::clamp(r / 44.0f, 0.0f, 1.0f);
    return PaletteClamp(p, texel * shade * 255.0f);
  });
}

// A tiled pattern turning once around while it zooms in and out.
Frames Rotozoomer(int32_t count) {
  const Palette p =
      MakePalette({{0.0f, 0x200830}, {0.3f, 0xA01860}, {0.6f, 0xFFA040}, {1.0f, 0xFFFFD0}});
  return PerPixel(count, [&p](float x, float y, float t) {
    const float a = kTau * t;
    // Ranges from 0.2 to 0.9 texels per pixel, so a small value magnifies the pattern. It goes
    // through two cycles per loop.
    const float scale = 0.55f + 0.35f * SteadySin(2.0f * a);
    // Rotation and zoom are folded into one pair of factors, applied to the offset from the screen
    // centre so that the view turns about its middle.
    const float c = SteadyCos(a) * scale, s = SteadySin(a) * scale;
    const float dx = x - kCentreX, dy = y - kCentreY;
    const float u = dx * c - dy * s + 40.0f * SteadyCos(a),
                v = dx * s + dy * c + 40.0f * SteadySin(a);
    const int iu = static_cast<int>(std::floor(u)) & 31, iv = static_cast<int>(std::floor(v)) & 31;
    // rings inside each tile over an xor ground
    const float ring = SteadyHypot(static_cast<float>(iu) - 15.5f, static_cast<float>(iv) - 15.5f);
    // The xor ground reaches at most 31 * 5 = 155, so the ring at 250 stands out as the brightest
    // part.
    const float texel = ring < 11.0f && ring > 7.0f ? 250.0f : static_cast<float>((iu ^ iv) * 5);
    return PaletteClamp(p, texel);
  });
}

// Flames: tiling noise rising through a heat ramp, warped sideways.
Frames Fire(int32_t count) {
  // The vertical periods, 16 and 48, must match the factors of t below, or the flames would jump
  // when the loop restarts.
  const TileNoise coarse(0xF1AE01, 24, 16), fine(0xF1AE02, 48, 48);
  const Palette p = MakePalette({{0.0f, 0x000000},
                                 {0.25f, 0x500000},
                                 {0.5f, 0xD02000},
                                 {0.75f, 0xFFA020},
                                 {0.9f, 0xFFF080},
                                 {1.0f, 0xFFFFFF}});
  return PerPixel(count, [&](float x, float y, float t) {
    const float a = kTau * t;
    // The sideways shift depends on the row and completes one turn per loop, so the flames sway
    // instead of sliding as a block.
    const float wx = x + 3.0f * SteadySin(y * 0.12f + a);
    // each octave moves up by exactly its noise period per loop
    float heat = 0.65f * coarse.At(wx / 8.0f, y / 8.0f + t * 16.0f) +
                 0.35f * fine.At(wx / 4.0f, y / 4.0f + t * 48.0f);
    const float height = y / kAnimationHeight;  // 0 at the top, 1 at the bottom
    // Noise counts for more towards the bottom. Near the top the sum approaches -0.25, which
    // PaletteClamp turns into black, while the last term keeps the base glowing.
    heat = heat * 1.9f * std::pow(height, 1.6f) - 0.25f + 0.35f * height * height;
    return PaletteClamp(p, heat * 255.0f);
  });
}

// Stars streaking towards the viewer while the view rolls once around.
Frames Starfield(int32_t count) {
  constexpr int kStars = 320;
  // Must be a whole number, or the stars would not be back at their starting depths when the loop
  // restarts.
  constexpr float kPasses = 2.0f;  // each star flies the whole depth twice per loop
  struct Star {
    float x, y, z;
  };
  std::vector<Star> stars(kStars);
  // The fixed seed and the single list made before the frame loop give every frame the same stars.
  Prng rng(0x57A45);
  for (Star& s : stars) s = {rng.Signed(), rng.Signed(), rng.Unit()};
  Frames frames;
  for (int32_t f = 0; f < count; ++f) {
    const float t = Phase(f, count), a = kTau * t;
    Picture c(kAnimationWidth, kAnimationHeight);
    VerticalGradient(c, 0, 0, kAnimationWidth, kAnimationHeight, Rgb(0, 0, 10), Rgb(14, 4, 34));
    for (const Star& s : stars) {
      auto project = [&](float z, float* px, float* py) {
        // The offset keeps the divisor away from zero when a star reaches the viewer.
        const float d = 0.05f + z;
        const float rx = s.x * SteadyCos(a) - s.y * SteadySin(a),
                    ry = s.x * SteadySin(a) + s.y * SteadyCos(a);
        *px = kCentreX + rx / d * 20.0f;
        *py = kCentreY + ry / d * 20.0f;
      };
      // Depth falls with time and floor brings it back into the range from 0 to 1: 0.2 at t = 0.25
      // becomes -0.3 and then 0.7.
      float z = s.z - t * kPasses;
      z -= std::floor(z);
      float x0, y0, x1, y1;
      project(z, &x0, &y0);
      // The other end of the streak lies slightly deeper. Stopping it at 1 keeps a star that has
      // just wrapped from reaching past the far end.
      project(std::min(z + 0.03f, 1.0f), &x1, &y1);
      // Close to 1 near the viewer and 0 at the far end; it drives both the whiteness and the
      // alpha, which runs from 60 to 255.
      const float glow = 1.0f - z * z;
      const uint32_t colour = Lerp(Rgb(120, 140, 255), Rgb(255, 255, 255), glow);
      Line(c, x1, y1, x0, y0, colour, static_cast<int>(60 + 195 * glow));
    }
    frames.push_back(std::move(c.pixels));
  }
  return frames;
}

// A square bar twisting about its axis in front of scrolling copper bars.
Frames Twister(int32_t count) {
  // The first and last colours are equal because PaletteWrap runs through this ramp repeatedly
  // down the screen.
  const Palette copper = MakePalette(
      {{0.0f, 0x080010}, {0.25f, 0x301060}, {0.5f, 0x080010}, {0.75f, 0x103050}, {1.0f, 0x080010}});
  constexpr uint32_t kFaces[4] = {0xFF4080, 0xFFC040, 0x40E0FF, 0x80FF60};
  constexpr float kHalfWidth = 20.0f;
  Frames frames(count, Frame(kAnimationWidth * kAnimationHeight));
  for (int32_t f = 0; f < count; ++f) {
    const float t = Phase(f, count), a = kTau * t;
    for (int32_t yi = 0; yi < kAnimationHeight; ++yi) {
      const float y = static_cast<float>(yi) + 0.5f;
      // The twist comes from the row's own phase: neighbouring rows have slightly different
      // angles, up to 1.8 radians either side of the common turn.
      const float turn = a + 1.8f * SteadySin(y * 0.045f + a);
      const float cx = kCentreX + 9.0f * SteadySin(y * 0.05f - 2.0f * a);
      // Light and dark bands are eight rows each, so a pair is 16 rows and the shift of 48 is
      // three whole pairs per loop.
      const bool stripe = static_cast<int>(std::floor(y + t * 48.0f)) / 8 % 2 == 0;
      uint32_t* row = &frames[f][yi * kAnimationWidth];
      for (int32_t x = 0; x < kAnimationWidth; ++x)
        row[x] = PaletteWrap(copper, y * 3.0f - t * 256.0f);
      for (int k = 0; k < 4; ++k) {
        // Each face spans a quarter turn between two edges of the bar, and the sine of an edge's
        // angle gives its place across the screen.
        const float e0 = turn + static_cast<float>(k) * kTau / 4.0f, e1 = e0 + kTau / 4.0f;
        const float x0 = cx + kHalfWidth * SteadySin(e0), x1 = cx + kHalfWidth * SteadySin(e1);
        // At turn 0 the edges lie at 0, 1, 0 and -1, so faces 0 and 3 run left to right and are
        // drawn, while 1 and 2 run backwards and are skipped. Visible faces do not overlap, so
        // their order does not matter.
        if (x1 <= x0) continue;  // facing away
        // a face shows while its normal points at the viewer; the light comes from the upper left
        const float light = 0.3f + 0.7f * std::max(0.0f, SteadyCos((e0 + e1) / 2.0f + 0.5f));
        const uint32_t colour = Scale(kFaces[k], light * (stripe ? 1.0f : 0.78f));
        // A column belongs to a face when its centre lies between the edges. Two faces round their
        // shared edge the same way, leaving neither a gap nor a doubled column.
        for (int32_t x = static_cast<int32_t>(std::ceil(x0 - 0.5f));
             x < static_cast<int32_t>(std::ceil(x1 - 0.5f)); ++x)
          if (x >= 0 && x < kAnimationWidth) row[x] = colour;
      }
    }
  }
  return frames;
}

// Five blobs on looping orbits melting together, with a bright rim.
Frames Metaballs(int32_t count) {
  struct Ball {
    float radius, ax, ay, fx, fy, px, py;
  };
  // The fourth and fifth values count turns per loop and must be whole for the orbits to close;
  // the last two only shift the starting points.
  constexpr Ball kBalls[] = {{11, 30, 20, 1, 2, 0.0f, 1.0f},
                             {9, 34, 22, 2, 1, 2.0f, 0.5f},
                             {10, 26, 24, 1, 3, 4.0f, 2.5f},
                             {8, 36, 18, 3, 2, 1.0f, 3.0f},
                             {12, 20, 14, 2, 3, 5.0f, 4.0f}};
  const Palette p = MakePalette({{0.0f, 0x04000C},
                                 {0.38f, 0x301050},
                                 {0.40f, 0xFFFFFF},
                                 {0.46f, 0x60F0FF},
                                 {0.7f, 0x2060C0},
                                 {1.0f, 0x101850}});
  return PerPixel(count, [&](float x, float y, float t) {
    const float a = kTau * t;
    float field = 0.0f;
    for (const Ball& b : kBalls) {
      const float bx = kCentreX + b.ax * SteadySin(b.fx * a + b.px),
                  by = kCentreY + b.ay * SteadyCos(b.fy * a + b.py);
      // Each ball adds its squared radius over the squared distance, so nearby balls reinforce
      // each other and merge. The added one avoids a division by zero at a centre.
      field += b.radius * b.radius / ((x - bx) * (x - bx) + (y - by) * (y - by) + 1.0f);
    }
    // A field of 1 lands on the white stop at 0.40. For a lone ball of radius 11 that happens
    // about 10.95 pixels from its centre, so the rim follows the ball's size.
    return PaletteClamp(p, field * 0.4f * 255.0f);
  });
}

// Two sets of rings drifting over each other.
Frames Moire(int32_t count) {
  const Palette p = MakePalette({{0.0f, 0x000010}, {0.5f, 0x6020A0}, {1.0f, 0xFFE0FF}});
  return PerPixel(count, [&p](float x, float y, float t) {
    const float a = kTau * t;
    const float d1 =
        SteadyHypot(x - (kCentreX + 28.0f * SteadyCos(a)), y - (kCentreY + 18.0f * SteadySin(a)));
    // The second centre mirrors the first sideways but moves up and down twice as fast, so the
    // overlap keeps changing.
    const float d2 = SteadyHypot(x - (kCentreX - 28.0f * SteadyCos(a)),
                                 y - (kCentreY + 18.0f * SteadySin(2.0f * a)));
    // The product stays between -1 and 1 and is rescaled for the palette below. Both phases make
    // whole turns per loop.
    const float v = SteadySin(d1 * 0.9f - 2.0f * a) * SteadySin(d2 * 0.9f + a);
    const uint32_t tint = Lerp(0x40C0FF, 0xFF60C0, 0.5f + 0.5f * SteadySin(a));
    return Lerp(PaletteClamp(p, (v * 0.5f + 0.5f) * 255.0f), tint, 0.25f);
  });
}

// A flight low over rolling hills: one height sample per column and depth step, drawn
// front to back with a per-column horizon.
Frames VoxelLandscape(int32_t count) {
  constexpr int32_t kMap = 256;  // the map tiles; the flight covers one tile per loop
  constexpr float kAltitude = 90.0f, kHorizonRow = 22.0f, kFar = 160.0f;
  const TileNoise hills(0x0B0A1, 16, 16), bumps(0x0B0A2, 64, 64);
  // Heights are computed once, before the frames. Both noises and the sine repeat after 256 map
  // cells, 256 / 16 = 16 and 256 / 4 = 64 lattice cells, so the map has no seam.
  std::vector<float> height(kMap * kMap);
  for (int32_t v = 0; v < kMap; ++v)
    for (int32_t u = 0; u < kMap; ++u)
      height[v * kMap + u] = 70.0f * hills.At(u / 16.0f, v / 16.0f) +
                             14.0f * bumps.At(u / 4.0f, v / 4.0f) +
                             10.0f * SteadySin(kTau * static_cast<float>(u) / kMap * 3.0f);
  const Palette ground = MakePalette({{0.0f, 0x103080},
                                      {0.3f, 0x2060C0},
                                      {0.33f, 0xD0C080},
                                      {0.45f, 0x40A040},
                                      {0.7f, 0x306020},
                                      {0.85f, 0x807060},
                                      {1.0f, 0xFFFFFF}});
  const uint32_t fog = Rgb(250, 170, 190);
  auto at = [&](float u, float v) {
    // The mask wraps in both directions, turning -1 into 255, and works only while kMap is a power
    // of two.
    int32_t iu = static_cast<int32_t>(std::floor(u)) & (kMap - 1),
            iv = static_cast<int32_t>(std::floor(v)) & (kMap - 1);
    return height[iv * kMap + iu];
  };
  Frames frames;
  for (int32_t f = 0; f < count; ++f) {
    const float t = Phase(f, count), a = kTau * t;
    // The camera travels one full map length towards negative v, while its sideways drift and
    // heading swing return to their start.
    const float cam_u = 128.0f + 30.0f * SteadySin(a), cam_v = -t * kMap,
                heading = 0.35f * SteadySin(a);
    Picture c(kAnimationWidth, kAnimationHeight);
    VerticalGradient(c, 0, 0, kAnimationWidth, static_cast<int32_t>(kHorizonRow) + 20,
                     Rgb(30, 20, 90), fog);
    // Fills the part below the gradient with the same fog colour, so columns where the terrain
    // stops short show haze.
    FillRect(c, 0, static_cast<int32_t>(kHorizonRow) + 20, kAnimationWidth, kAnimationHeight, fog);
    for (int32_t x = 0; x < kAnimationWidth; ++x) {
      // Spreads the columns over 1.2 radians, 0.6 either side of the heading.
      const float angle = heading + (static_cast<float>(x) / kAnimationWidth - 0.5f) * 1.2f;
      const float du = SteadySin(angle), dv = -SteadyCos(angle);
      float lowest = kAnimationHeight;  // rows below this are already drawn
      // Steps lengthen with distance, from 0.27 at depth 1 to 2.25 at depth 100, since far ground
      // covers fewer rows.
      for (float z = 1.0f; z < kFar; z += 0.25f + z * 0.02f) {
        const float u = cam_u + du * z, v = cam_v + dv * z;
        const float h = at(u, v);
        // Perspective: ground of height 50 seen from 90 lands on row 62 at depth 24 and on row 42
        // at depth 48, approaching the horizon row.
        const float row = (kAltitude - h) / z * 24.0f + kHorizonRow;
        // Nearer ground already covers this row, so the sample is hidden. This holds only because
        // depth increases along the loop.
        if (row >= lowest) continue;
        // The height difference to a diagonal neighbour acts as lighting: ground higher than that
        // neighbour is brightened, lower ground is darkened.
        const float slope = h - at(u - 1.0f, v + 1.0f);
        uint32_t colour = Scale(PaletteClamp(ground, h / 100.0f * 255.0f),
                                std::clamp(0.8f + slope * 0.08f, 0.4f, 1.3f));
        // The power keeps nearby ground clear: a quarter of the way out the fog share is 0.125,
        // and it approaches 1 at kFar.
        colour = Lerp(colour, fog, std::pow(z / kFar, 1.5f));
        // Paints only the newly visible strip. Both ends truncate the same way, so the next strip
        // ends exactly where this one begins.
        FillRect(c, x, static_cast<int32_t>(std::max(row, 0.0f)), x + 1,
                 static_cast<int32_t>(lowest), colour);
        lowest = std::max(row, 0.0f);
      }
    }
    frames.push_back(std::move(c.pixels));
  }
  return frames;
}

// The Julia set of c, with c going once around just inside the Mandelbrot set's main
// cardioid, where the sets stay whole and grow their spirals; the colours cycle.
Frames JuliaMorph(int32_t count) {
  constexpr int kIterations = 64;
  const Palette p = MakePalette(
      {{0.0f, 0x000030}, {0.25f, 0x3080FF}, {0.5f, 0xFFFFFF}, {0.75f, 0xFF8020}, {1.0f, 0x000030}});
  return PerPixel(count, [&p](float x, float y, float t) {
    const float a = kTau * t;
    constexpr float kInside = 0.97f;
    // The cardioid's boundary is m / 2 - m * m / 4 for m on the unit circle; scaling m to 0.97
    // stays just inside. At a = 0 this gives 0.249775, next to the cusp at 0.25.
    const float cr = kInside * SteadyCos(a) / 2.0f - kInside * kInside * SteadyCos(2.0f * a) / 4.0f;
    const float ci = kInside * SteadySin(a) / 2.0f - kInside * kInside * SteadySin(2.0f * a) / 4.0f;
    // Plane units per pixel: the picture's width spans 3.6 units, give or take 15 percent over the
    // loop.
    const float zoom = 3.6f / kAnimationWidth * (1.0f + 0.15f * SteadySin(a));
    float zr = (x - kCentreX) * zoom, zi = (y - kCentreY) * zoom;
    int n = 0;
    // The test is on the squared length, so a point counts as escaped at distance 8. Going well
    // past 2 makes the smooth count below more even.
    for (; n < kIterations && zr * zr + zi * zi < 64.0f; ++n) {
      // The new real part waits in next because the imaginary part still needs the old one.
      const float next = zr * zr - zi * zi + cr;
      zi = 2.0f * zr * zi + ci;
      zr = next;
    }
    // Points that never escaped get a fixed colour and must leave here, as the smooth count is
    // meant for escaped points only.
    if (n == kIterations) return Rgb(10, 0, 30);
    // Turns the whole iteration count into a continuous one. Escaping at length 8 subtracts
    // log2(3), about 1.58; one squaring later, near 64, it subtracts about 2.58 from a count one
    // higher, so the bands join without steps.
    const float smooth =
        static_cast<float>(n) + 1.0f - std::log2(std::log2(zr * zr + zi * zi) * 0.5f);
    // Ten palette entries per iteration, plus one full cycle of the palette per loop.
    return PaletteWrap(p, smooth * 10.0f + t * 256.0f);
  });
}
