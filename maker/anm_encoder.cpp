// anm_encoder.cpp - RGB pictures to YCrCb frame records and animation files.
#include "anm_encoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "anim.h"
#include "byte_order.h"
#include "frame.h"
#include "yuv_lut.h"

using namespace zemlo99;

namespace {

// The colour table's conversion, solved for Y, Cb and Cr.
constexpr double kBlueInGreen = kCbToGreen / kCbToBlue;
// Ratios of the green coefficients to the blue and red ones. They let RgbToYCbCr eliminate both
// chroma terms from the green equation and solve for luma directly.
constexpr double kRedInGreen = kCrToGreen / kCrToRed;

// Chroma values tried around the analytic one, in each direction.
constexpr int kChromaSearch = 3;
// Ordered-dither strength as a fraction of one luma step: enough to break up
// the bands of 4-bit luma on gradients, small enough to keep the error low.
constexpr double kDitherStrength = 0.6;
// A packet starts with one byte whose top bit marks a repeat, which leaves seven bits for the
// count.
constexpr int kMaxRun = 0x7F;
// A repeat packet takes two bytes, so three equal bytes is the shortest run that saves anything.
constexpr int kMinRun = 3;

// Each value 0 to 15 occurs once, and the pattern repeats every four pixels both ways.
constexpr double kBayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

struct YCbCr {
  double y, cb, cr;
};

YCbCr RgbToYCbCr(uint32_t rgb) {
  const double r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  // Blue minus yc and red minus yc are the chroma terms, so substituting them into the green
  // equation leaves yc as a weighted mean. A grey with r = g = b = v gives yc = v and therefore
  // 128 for both chroma values.
  const double yc = (g + kBlueInGreen * b + kRedInGreen * r) / (1.0 + kBlueInGreen + kRedInGreen);
  return {yc / kLumaScale + 16.0, (b - yc) / kCbToBlue + 128.0, (r - yc) / kCrToRed + 128.0};
}

int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }

// Squared RGB distance. One pixel gives at most 3 * 255 * 255 = 195075, so the sum over a
// four-pixel block fits an int.
int ColourError(uint32_t a, uint32_t b) {
  const int dr = int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF);
  const int dg = int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF);
  const int db = int(a & 0xFF) - int(b & 0xFF);
  return dr * dr + dg * dg + db * db;
}

// Dithered 4-bit luma nibble of the pixel at (x, y).
uint8_t LumaNibble(double y, int32_t px, int32_t py) {
  // Runs from -0.46875 to +0.46875, symmetric about zero, so the dither does not shift the average
  // brightness.
  const double threshold = (kBayer4[py & 3][px & 3] + 0.5) / 16.0 - 0.5;
  // Nibble n stands for luma 16 * n. A luma of 120 lies midway between 7 and 8, so the threshold's
  // sign decides which one a pixel gets.
  return static_cast<uint8_t>(
      Clamp(static_cast<int>(std::floor(y / 16.0 + 0.5 + threshold * kDitherStrength)), 0, 15));
}

// The 12-bit chroma value that, with the block's four luma nibbles, comes
// closest to the block's four pixels through the colour table.
uint32_t BestChroma(const uint32_t* rgb[4], const uint8_t nibble[4]) {
  double cb = 0, cr = 0;
  for (int i = 0; i < 4; ++i) {
    const YCbCr c = RgbToYCbCr(*rgb[i]);
    cb += c.cb / 4;
    cr += c.cr / 4;
  }
  // The table takes 6-bit chroma, hence the division by four: neutral 128 becomes 32. An average
  // of 255 would round to 64, so the clamp is needed.
  const int cb0 = Clamp(static_cast<int>(std::lround(cb / 4)), 0, 63);
  const int cr0 = Clamp(static_cast<int>(std::lround(cr / 4)), 0, 63);
  uint32_t best = 0;
  int best_error = std::numeric_limits<int>::max();
  for (int cr6 = std::max(cr0 - kChromaSearch, 0); cr6 <= std::min(cr0 + kChromaSearch, 63); ++cr6)
    for (int cb6 = std::max(cb0 - kChromaSearch, 0); cb6 <= std::min(cb0 + kChromaSearch, 63);
         ++cb6) {
      // Cr sits in the upper six bits and Cb in the lower six, and each chroma value owns 16
      // consecutive table entries, one per luma nibble. The table must have been built before this
      // look-up.
      const uint32_t q = static_cast<uint32_t>(cr6 << 6 | cb6);
      int error = 0;
      for (int i = 0; i < 4; ++i) error += ColourError(YuvLut[q * 16 + nibble[i]], *rgb[i]);
      // The strict comparison keeps the first of equal candidates, so the result depends only on
      // the scan order.
      if (error < best_error) {
        best_error = error;
        best = q;
      }
    }
  return best;
}

// Repeat packets for runs of kMinRun or more, literal packets between them.
std::vector<uint8_t> RunLengthCode(const std::vector<uint8_t>& plane) {
  std::vector<uint8_t> code;
  size_t i = 0, literal_start = 0;
  // Emits the pending bytes up to end in packets of at most 127, so 300 bytes become packets of
  // 127, 127 and 46. With nothing pending it writes nothing.
  auto flush_literals = [&](size_t end) {
    while (literal_start < end) {
      const size_t n = std::min<size_t>(end - literal_start, kMaxRun);
      code.push_back(static_cast<uint8_t>(n));
      code.insert(code.end(), plane.begin() + literal_start, plane.begin() + literal_start + n);
      literal_start += n;
    }
  };
  while (i < plane.size()) {
    size_t run = 1;
    while (i + run < plane.size() && run < kMaxRun && plane[i + run] == plane[i]) ++run;
    // Shorter runs leave literal_start alone and so join the pending literals. Those must be
    // flushed before a repeat packet to keep the plane's order.
    if (run >= kMinRun) {
      flush_literals(i);
      // Five bytes of 0x33 become 0x85 0x33.
      code.push_back(static_cast<uint8_t>(0x80 | run));
      code.push_back(plane[i]);
      i += run;
      literal_start = i;
    } else {
      i += run;
    }
  }
  flush_literals(plane.size());
  return code;
}

// A 6x2 picture has three blocks and is refused; 4x2 has two and passes.
bool ValidSize(int32_t width, int32_t height) {
  // Positive, even, and an even number of 2x2 blocks so that chroma values stay whole.
  return width > 0 && height > 0 && width % 2 == 0 && height % 2 == 0 &&
         (int64_t{width / 2} * (height / 2)) % 2 == 0;
}

}  // namespace

std::vector<uint8_t> EncodeFrameRecord(const uint32_t* pixels, int32_t width, int32_t height,
                                       bool rle) {
  if (!pixels || !ValidSize(width, height)) return {};
  // BestChroma reads this table, so it has to be filled first.
  BuildYuvLut();
  const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);

  std::vector<uint8_t> nibbles(w * h);
  for (size_t y = 0; y < h; ++y)
    for (size_t x = 0; x < w; ++x)
      nibbles[y * w + x] = LumaNibble(RgbToYCbCr(pixels[y * w + x]).y, static_cast<int32_t>(x),
                                      static_cast<int32_t>(y));

  // Two pixels per byte, the left one in the high nibble. The even width makes every row start on
  // a byte boundary.
  std::vector<uint8_t> plane(w * h / 2);
  for (size_t i = 0; i < plane.size(); ++i)
    plane[i] = static_cast<uint8_t>(nibbles[2 * i] << 4 | nibbles[2 * i + 1]);

  std::vector<uint8_t> chroma(static_cast<size_t>(ChromaSectionSize(width, height)));
  size_t value = 0;
  for (size_t by = 0; by < h; by += 2)
    for (size_t bx = 0; bx < w; bx += 2, ++value) {
      const size_t at[4] = {by * w + bx, by * w + bx + 1, (by + 1) * w + bx, (by + 1) * w + bx + 1};
      const uint32_t* rgb[4] = {&pixels[at[0]], &pixels[at[1]], &pixels[at[2]], &pixels[at[3]]};
      const uint8_t n[4] = {nibbles[at[0]], nibbles[at[1]], nibbles[at[2]], nibbles[at[3]]};
      const uint32_t q = BestChroma(rgb, n);
      // Two 12-bit values share three bytes: 0xABC followed by 0xDEF is stored as AB CD EF. The
      // counter runs on across block rows, so a pair may span two of them.
      uint8_t* c = &chroma[value / 2 * 3];
      if (value % 2 == 0) {
        c[0] = static_cast<uint8_t>(q >> 4);
        c[1] = static_cast<uint8_t>((q & 0x0F) << 4);
      } else {
        c[1] = static_cast<uint8_t>(c[1] | q >> 8);
        c[2] = static_cast<uint8_t>(q);
      }
    }

  std::vector<uint8_t> luma_section = plane;
  uint32_t flags = 0;
  if (rle) {
    std::vector<uint8_t> code = RunLengthCode(plane);
    // The coded plane is used only when strictly shorter, and the flag is set together with it so
    // that the two always agree.
    if (code.size() < plane.size()) {
      luma_section = std::move(code);
      flags |= kFrameFlagRle;
    }
  }

  std::vector<uint8_t> record(kFrameHeaderSize);
  std::memcpy(record.data(), kFrameMagic, sizeof kFrameMagic);
  // Summed in 64 bits and checked, because the header stores the size in a 32-bit field.
  const int64_t record_size = int64_t(kFrameHeaderSize + luma_section.size() + chroma.size());
  if (record_size > std::numeric_limits<int32_t>::max()) return {};
  const int64_t fields[] = {kFrameVersion,
                            flags,
                            width,
                            height,
                            kFrameBlockSize,
                            kFrameLumaBits,
                            kFrameChromaBits,
                            kFrameChromaBits,
                            record_size};
  for (size_t i = 0; i < std::size(fields); ++i)
    PutLe32(record.data() + 20 + 4 * i, uint32_t(fields[i]));
  record.insert(record.end(), luma_section.begin(), luma_section.end());
  record.insert(record.end(), chroma.begin(), chroma.end());
  return record;
}

// Writes one header and then the frame records back to back. A single frame with the wrong pixel
// count discards the whole file.
std::vector<uint8_t> EncodeAnimation(const std::vector<std::vector<uint32_t>>& frames,
                                     int32_t width, int32_t height, bool rle) {
  if (frames.empty() || !ValidSize(width, height)) return {};
  const size_t pixel_count = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::vector<uint8_t> file(kAnimHeaderSize);
  std::memcpy(file.data(), kAnimMagic, sizeof kAnimMagic);
  const int64_t fields[] = {kAnimVersion, kAnimVersion, 0, width, height, int64_t(frames.size())};
  for (size_t i = 0; i < std::size(fields); ++i)
    PutLe32(file.data() + 20 + 4 * i, uint32_t(fields[i]));
  for (const std::vector<uint32_t>& frame : frames) {
    if (frame.size() != pixel_count) return {};
    const std::vector<uint8_t> record = EncodeFrameRecord(frame.data(), width, height, rle);
    file.insert(file.end(), record.begin(), record.end());
  }
  return file;
}

double FramePsnr(const uint32_t* a, const uint32_t* b, size_t count) {
  double sum = 0;
  for (size_t i = 0; i < count; ++i) sum += ColourError(a[i], b[i]);
  if (count == 0 || sum == 0) return std::numeric_limits<double>::infinity();
  const double mse = sum / (3.0 * static_cast<double>(count));
  return 10.0 * std::log10(255.0 * 255.0 / mse);
}
