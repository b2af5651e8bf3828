// anmtool - looks at, makes and renders animation files and Targa pictures.
//
//   anmtool info FILE.anm
//   anmtool encode [--rle] [--size WxH] [--verbose] -o OUT.anm IMAGE|VIDEO...
//   anmtool render [--size WxH] [--step N] [--options N] [--out PATTERN] FILE.anm POSITION...
//   anmtool tga [--archive A] FILE.tga -o OUT.ppm|OUT.png
//   anmtool sheet FILE.anm -o SHEET.png
//
// Numbers are decimal or 0x-hex. Exit codes and messages are the tools' front door's
// (tool_main.h): 0 done, 1 failed ("anmtool: why"), 2 usage error.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "anim.h"
#include "anm_encoder.h"
#include "frame.h"
#include "image_io.h"
#include "kistel_archive.h"
#include "show_layout.h"
#include "surface.h"
#include "targa.h"
#include "tool_main.h"
#include "video_frames.h"
#include "whole_file.h"

using namespace zemlo99;

namespace {

// Offers five commands over animation and picture files, of which one runs per call. main binds
// the options to shared variables, and the chosen command gets them as arguments. Sizes, steps and
// draw positions stay text until a command parses them, before it opens its inputs, so a usage
// error leaves no output behind. info, render and sheet load through LoadAnimation, while encode
// builds a file from pictures and videos and measures its loss before writing. Pixels pass between
// the steps as 32-bit words, and failures travel back as a ToolResult.
constexpr uint32_t kSheetGap = 2;
// Dark grey, seen in the gaps and in cells left without a frame.
constexpr uint32_t kSheetBackground = 0x202020;

// Decimal or 0x-hex, with an optional minus sign, the whole text.
bool ParseNumber(const std::string& text, int64_t lo, int64_t hi, int64_t* value) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  int base = 10;
  // The prefix is looked for after the sign, so "-0x10" is -16.
  if (text.size() > i + 1 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Catches an empty text, a lone "-" and a lone "0x".
  if (i >= text.size()) return false;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return false;
    v = v * base + digit;
    // Stops long before int64_t could overflow: v is at most 2^40 before a digit is added, so the
    // next value stays below 2^45. The cap lies above the widest range asked for here, UINT32_MAX.
    if (v > (int64_t{1} << 40)) return false;
  }
  if (negative) v = -v;
  if (v < lo || v > hi) return false;
  *value = v;
  return true;
}

// A width of 0 means that no size has been chosen yet; ParseSize refuses 0, so the two cannot be
// confused.
struct Size {
  int32_t width = 0, height = 0;
};

// "WxH"; the separator is the first 'x' that is not part of a 0x prefix.
bool ParseSize(const std::string& text, Size* size) {
  // Skips a leading hex prefix: in "0x60x0x48" the search starts at index 2 and finds the 'x' at
  // index 4, which gives 96 by 72. In "192x144" it starts at 0.
  const size_t start =
      (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) ? 2 : 0;
  const size_t sep = text.find_first_of("xX", start);
  int64_t w, h;
  // The upper bound keeps four times a side within int32_t. Size is written only when both numbers
  // are good.
  if (sep == std::string::npos || !ParseNumber(text.substr(0, sep), 1, INT32_MAX / 4, &w) ||
      !ParseNumber(text.substr(sep + 1), 1, INT32_MAX / 4, &h))
    return false;
  size->width = static_cast<int32_t>(w);
  size->height = static_cast<int32_t>(h);
  return true;
}

// Hands back the raw bytes as well as the loaded animation, because Info walks the records itself.
bool LoadAnimation(const std::string& path, CAnim* anim, std::vector<uint8_t>* bytes,
                   std::string* error) {
  if (!ReadWholeFile(path, bytes)) {
    *error = "cannot read " + path;
    return false;
  }
  if (!anim->LoadFromMemory(bytes->data(), bytes->size())) {
    *error = path + ": not a usable animation file: " + MediaErrorText(anim->LastError());
    return false;
  }
  return true;
}

// Replaces each "%d" by plain text search, not by printf, so other percent signs in a name given
// by the user are harmless text. A pattern without "%d" gives all draws one name, and later
// pictures then replace earlier ones.
std::string FormatPattern(const std::string& pattern, size_t index) {
  std::string out = pattern;
  const std::string number = std::to_string(index);
  // The search goes on behind the number just put in.
  for (size_t at = out.find("%d"); at != std::string::npos; at = out.find("%d", at + number.size()))
    out.replace(at, 2, number);
  return out;
}

std::string Db(double db) {
  // Identical pictures have no error to divide by, so their PSNR is infinite.
  if (std::isinf(db)) return "inf dB";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f dB", db);
  return text;
}

// --- info ----------------------------------------------------------------------

ToolResult Info(const std::string& path) {
  CAnim anim;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!LoadAnimation(path, &anim, &bytes, &error)) return ToolFailed(error);
  std::cout << path << ": " << anim.Width() << "x" << anim.Height() << ", " << anim.GetFrameCount()
            << " frames, " << bytes.size() << " bytes\n";
  // Records follow the header one after another, with no table of offsets, so a frame is found by
  // adding up the lengths before it.
  size_t offset = kAnimHeaderSize;
  for (int32_t i = 0; i < anim.GetFrameCount(); ++i) {
    CYCrCbFrame frame;
    RecordStatus status;
    // used also covers a record that is passed over, which keeps the walk in step with the file.
    // The flags are looked at only when the record was read.
    const int32_t used = frame.ReadFrom(bytes.data() + offset, bytes.size() - offset, &status);
    std::cout << "frame " << i << ": offset " << offset;
    if (status == RecordStatus::kRead)
      std::cout << ", " << used << " bytes, "
                << ((bytes[offset + 24] & kFrameFlagRle) ? "run-length" : "plain") << " luma\n";
    else
      std::cout << ", passed over (not a frame record), shows black\n";
    offset += static_cast<size_t>(used);
  }
  return ToolDone();
}

// --- encode --------------------------------------------------------------------

// Each input is a picture (one frame) or a video (its frames at 25 fps, through ffmpeg).
// A video has no size of its own here: without --size it is taken at the show's 96x72.
ToolResult Encode(const std::vector<std::string>& inputs, const std::string& out,
                  const std::string& size_text, bool rle, bool verbose) {
  Size size;
  if (!size_text.empty() && !ParseSize(size_text, &size))
    return ToolUsage("invalid size '" + size_text + "'");
  std::vector<std::vector<uint32_t>> frames;
  bool size_from_picture = false;  // without --size, later pictures must match the first
  for (const std::string& path : inputs) {
    std::string error;
    if (!IsPictureName(path)) {
      // The size set here holds for all later inputs. size_from_picture stays false, so pictures
      // after the video are scaled to it and not refused.
      if (size.width == 0) size = {kAnimationWidth, kAnimationHeight};  // the show's frames
      std::vector<std::vector<uint32_t>> video;
      if (!ReadVideoFrames(path, size.width, size.height, kVideoFrameLimit, &video, &error))
        return ToolFailed(error);
      for (auto& frame : video) frames.push_back(std::move(frame));
      continue;
    }
    Picture picture;
    if (!ReadPicture(path, &picture, &error)) return ToolFailed(error);
    // The first picture sets the size if nothing before it did. A later video is then read at that
    // size, while a later picture of another size is an error: 192x144 followed by 96x72 fails,
    // but with --size 96x72 the first is scaled down and both are taken.
    if (size.width == 0) size = {picture.width, picture.height}, size_from_picture = true;
    if (picture.width != size.width || picture.height != size.height) {
      if (size_from_picture)
        return ToolFailed(path + " is " + std::to_string(picture.width) + "x" +
                          std::to_string(picture.height) + ", the first picture " +
                          std::to_string(size.width) + "x" + std::to_string(size.height) +
                          " (use --size)");
      if (!ResizePicture(picture, size.width, size.height))
        return ToolFailed("cannot resize " + path);
    }
    frames.push_back(std::move(picture.pixels));
  }
  // The limit given to ReadVideoFrames is per video. Several inputs can add up to more, so the
  // total is checked again.
  if (frames.size() > static_cast<size_t>(kVideoFrameLimit))
    return ToolFailed(std::to_string(frames.size()) + " frames, more than " +
                      std::to_string(kVideoFrameLimit));
  // An empty result means that the size cannot be coded. By the rule in the message, 6x6 fails
  // with its 9 blocks, while 6x4 passes with 6.
  const std::vector<uint8_t> file = EncodeAnimation(frames, size.width, size.height, rle);
  if (file.empty())
    return ToolFailed("cannot code " + std::to_string(size.width) + "x" +
                      std::to_string(size.height) +
                      " frames: width and height must be even, with an even number of 2x2 blocks");

  // Decode what was written, as the player will, and compare.
  double lowest = INFINITY;
  size_t offset = kAnimHeaderSize;
  // All frames have the same size by now, so one buffer serves for the whole loop.
  std::vector<uint32_t> decoded(frames[0].size());
  for (size_t i = 0; i < frames.size(); ++i) {
    CYCrCbFrame frame;
    const int32_t used = frame.ReadFrom(file.data() + offset, file.size() - offset);
    frame.Decode(decoded.data(), 0);
    const double db = FramePsnr(frames[i].data(), decoded.data(), decoded.size());
    lowest = std::min(lowest, db);
    if (verbose) std::cout << "frame " << i << ": " << used << " bytes, PSNR " << Db(db) << "\n";
    offset += static_cast<size_t>(used);
  }
  // Written only after all inputs were read and coded, so a failure above leaves an older file of
  // this name as it was.
  if (!WriteWholeFile(out, file)) return ToolFailed("cannot write " + out);
  std::cout << out << ": " << size.width << "x" << size.height << ", " << frames.size()
            << " frames, " << file.size() << " bytes, lowest PSNR " << Db(lowest) << "\n";
  return ToolDone();
}

// --- render --------------------------------------------------------------------

struct Draw {
  int32_t position;
  // Positions per frame; ValidStep lets through 1, 2 and 4.
  int32_t step;
  uint32_t options;
};

bool ValidStep(int64_t step) { return step == 1 || step == 2 || step == 4; }

// "P" or "P:STEP" or "P:STEP:OPTIONS"; step and options carry over to later draws.
bool ParseDraws(const std::vector<std::string>& texts, int32_t step, uint32_t options,
                std::vector<Draw>* draws, std::string* bad) {
  for (const std::string& text : texts) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Cuts at each colon, and the rest after the last one is added below, so parts has at least
    // one entry. "8:4:1" gives "8", "4" and "1"; "3:" gives an empty second part, which
    // ParseNumber refuses.
    for (size_t colon; (colon = text.find(':', start)) != std::string::npos; start = colon + 1)
      parts.push_back(text.substr(start, colon - start));
    parts.push_back(text.substr(start));
    // Step and options start from the draw before. With the defaults 1 and 0, the texts "0:2", "5"
    // and "8:4:1" become position 0 at step 2, position 5 still at step 2, and position 8 at step
    // 4 with options 1.
    int64_t p, s = step, o = options;
    // The length is tested before a part is used, and the step is checked after parsing, while it
    // is still 64 bits wide.
    if (parts.size() > 3 || !ParseNumber(parts[0], INT32_MIN, INT32_MAX, &p) ||
        (parts.size() > 1 && !ParseNumber(parts[1], INT32_MIN, INT32_MAX, &s)) ||
        (parts.size() > 2 && !ParseNumber(parts[2], 0, UINT32_MAX, &o)) || !ValidStep(s)) {
      *bad = text;
      return false;
    }
    step = static_cast<int32_t>(s);
    options = static_cast<uint32_t>(o);
    draws->push_back({static_cast<int32_t>(p), step, options});
  }
  return true;
}

ToolResult Render(const std::string& path, const std::vector<std::string>& positions,
                  const std::string& size_text, const std::string& step_text,
                  const std::string& options_text, const std::string& pattern) {
  Size size;
  int64_t step = 1, options = 0;
  if (!size_text.empty() && !ParseSize(size_text, &size))
    return ToolUsage("invalid size '" + size_text + "'");
  if (!ParseNumber(step_text, INT32_MIN, INT32_MAX, &step) || !ValidStep(step))
    return ToolUsage("invalid step '" + step_text + "' (1, 2 or 4)");
  if (!ParseNumber(options_text, 0, UINT32_MAX, &options))
    return ToolUsage("invalid options '" + options_text + "'");
  if (!IsWritableName(pattern))
    return ToolUsage("output '" + pattern + "' must end in .ppm or .png");
  std::vector<Draw> draws;
  std::string bad;
  // All positions are parsed before the first draw, so a typing error in the last one does not
  // leave half the pictures written.
  if (!ParseDraws(positions, static_cast<int32_t>(step), static_cast<uint32_t>(options), &draws,
                  &bad))
    return ToolUsage("invalid position '" + bad +
                     "' (P, P:STEP or P:STEP:OPTIONS; steps 1, 2 or 4)");

  CAnim anim;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!LoadAnimation(path, &anim, &bytes, &error)) return ToolFailed(error);
  // Without --size the target takes the animation's own size, known only after loading.
  if (size_text.empty()) size = {anim.Width(), anim.Height()};
  Surface surface(size.width, size.height, Format32());
  for (size_t i = 0; i < draws.size(); ++i) {
    const Draw& d = draws[i];
    // A failure here ends the run, but pictures from earlier draws stay on disk.
    if (!anim.Draw(&surface, d.options, d.position, d.step))
      return ToolFailed("cannot draw position " + std::to_string(d.position) + " with step " +
                        std::to_string(d.step) + " at " + std::to_string(size.width) + "x" +
                        std::to_string(size.height) +
                        " (the target must be the animation's size or twice it)");
    // Numbered by the place in the list, not by position: positions 10 and 20 go to frame-0.ppm
    // and frame-1.ppm with the default pattern.
    const std::string name = FormatPattern(pattern, i);
    if (!WritePicture(name, surface.Lock(), surface.Width(), surface.Height(), &error))
      return ToolFailed(error);
  }
  return ToolDone();
}

// --- tga -----------------------------------------------------------------------

ToolResult Tga(const std::string& name, const std::string& archive_path, const std::string& out) {
  if (!IsWritableName(out)) return ToolUsage("output '" + out + "' must end in .ppm or .png");
  std::vector<uint8_t> bytes;
  if (archive_path.empty()) {
    if (!ReadWholeFile(name, &bytes)) return ToolFailed("cannot read " + name);
  } else {
    // Open would create a missing archive; a viewer must not.
    if (!std::filesystem::is_regular_file(archive_path))
      return ToolFailed("no archive " + archive_path);
    KistelArchive archive;
    if (!archive.Open(archive_path.c_str()))
      return ToolFailed(archive_path + ": not a usable archive");
    OwnedBuffer entry = archive.Read(name.c_str());
    const int64_t length = archive.EntrySize(name.c_str());
    // Both results are needed before the copy: a null entry has no bytes to read, and a negative
    // length would make the end pointer wrong.
    if (!entry || length < 0)
      return ToolFailed(name + " not found or unreadable in " + archive_path);
    // Copied out, so that the decoding below does not depend on the archive, which is closed next.
    bytes.assign(entry.get(), entry.get() + length);
    archive.Close();
  }
  MediaError why = MediaError::None;
  std::unique_ptr<Surface> picture = LoadTargaFromMemory(bytes.data(), bytes.size(), &why);
  if (!picture) return ToolFailed(name + ": not a usable Targa picture: " + MediaErrorText(why));
  std::string error;
  if (!WritePicture(out, picture->Lock(), picture->Width(), picture->Height(), &error))
    return ToolFailed(error);
  return ToolDone();
}

// --- sheet ---------------------------------------------------------------------

ToolResult Sheet(const std::string& path, const std::string& out) {
  if (!IsWritableName(out)) return ToolUsage("output '" + out + "' must end in .ppm or .png");
  CAnim anim;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!LoadAnimation(path, &anim, &bytes, &error)) return ToolFailed(error);
  const uint32_t count = static_cast<uint32_t>(anim.GetFrameCount());
  const uint32_t w = static_cast<uint32_t>(anim.Width()), h = static_cast<uint32_t>(anim.Height());
  // As near to a square as whole columns allow, with the rows rounded up: 10 frames make 4 columns
  // and 3 rows, with 2 cells left empty.
  const uint32_t columns = static_cast<uint32_t>(std::ceil(std::sqrt(double(count))));
  const uint32_t rows = (count + columns - 1) / columns;
  // One gap goes before each cell and one more after the last. Ten frames of 96x72 make 4 * 98 + 2
  // = 394 by 3 * 74 + 2 = 224 pixels. The sums are 64-bit because columns times width may not fit
  // in 32.
  const uint64_t sheet_w = uint64_t{columns} * (w + kSheetGap) + kSheetGap;
  const uint64_t sheet_h = uint64_t{rows} * (h + kSheetGap) + kSheetGap;
  // 2^28 pixels are 1 GiB at four bytes each; checked before the allocation.
  if (sheet_w * sheet_h > (uint64_t{1} << 28)) return ToolFailed("the sheet would be too large");
  std::vector<uint32_t> sheet(sheet_w * sheet_h, kSheetBackground);
  Surface surface(anim.Width(), anim.Height(), Format32());
  for (uint32_t i = 0; i < count; ++i) {
    anim.Draw(&surface, 0, static_cast<int32_t>(i), 1);
    // Frame 5 of a sheet with 4 columns of 96x72 stands in column 1, row 1, so its corner is at
    // 100, 76.
    const uint64_t left = kSheetGap + (i % columns) * uint64_t{w + kSheetGap};
    const uint64_t top = kSheetGap + (i / columns) * uint64_t{h + kSheetGap};
    // Copied row by row, since a row of the sheet is wider than a frame's. The source offset y * w
    // takes the surface's rows to follow each other without padding.
    for (uint32_t y = 0; y < h; ++y)
      std::copy_n(surface.Lock() + uint64_t{y} * w, w,
                  sheet.begin() + static_cast<long>((top + y) * sheet_w + left));
  }
  if (!WritePicture(out, sheet.data(), static_cast<int32_t>(sheet_w), static_cast<int32_t>(sheet_h),
                    &error))
    return ToolFailed(error);
  std::cout << out << ": " << count << " frames in " << columns << " columns\n";
  return ToolDone();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"anmtool: look at, make and render animation files and Targa pictures"};
  // Exactly one command must be given. The last line of the lambda below relies on it when it
  // falls through to Sheet.
  app.require_subcommand(1);

  // Shared between the commands: file, for one, is bound by info, render, tga and sheet. Only one
  // command runs, so they do not get in each other's way.
  std::string file, out, size, archive;
  // Numbers are kept as text so that ParseNumber can take hex and Render can word the error.
  std::string step = "1", options = "0", pattern = "frame-%d.ppm";
  std::vector<std::string> list;
  bool rle = false, verbose = false;

  CLI::App* info = app.add_subcommand("info", "size and frame count, then one line per frame");
  info->add_option("FILE", file, "animation file")->required();

  CLI::App* encode = app.add_subcommand(
      "encode",
      "code pictures (PNG, TGA, PPM, ...) and videos (anything ffmpeg reads, at 25 fps) as frames");
  encode->add_flag("--rle", rle, "run-length code the luma of frames where that is shorter");
  encode->add_option("--size", size,
                     "frame size WxH; pictures and videos are scaled to it (videos: 96x72)");
  encode->add_flag("--verbose", verbose, "one line per frame: its size and PSNR");
  encode->add_option("-o", out, "output animation file")->required();
  encode->add_option("INPUT", list, "pictures (one frame each) and videos, in order")->required();

  CLI::App* render =
      app.add_subcommand("render", "draw positions of an animation into picture files");
  render->add_option("--size", size, "target size WxH: the animation's own (default) or twice it");
  render->add_option("--step", step, "steps per frame: 1, 2 or 4 (default 1)");
  render->add_option("--options", options, "drawing options word (default 0)");
  render->add_option("--out", pattern, "output name, %d the draw's index (default frame-%d.ppm)");
  render->add_option("FILE", file, "animation file")->required();
  render->add_option("POSITION", list, "positions, each P or P:STEP:OPTIONS")->required();

  CLI::App* tga = app.add_subcommand("tga", "convert a Targa picture as the intro loads it");
  tga->add_option("--archive", archive, "read the picture from this archive");
  tga->add_option("FILE", file, "Targa file, or entry name with --archive")->required();
  tga->add_option("-o", out, "output .ppm or .png")->required();

  CLI::App* sheet = app.add_subcommand("sheet", "contact sheet of all frames");
  sheet->add_option("FILE", file, "animation file")->required();
  sheet->add_option("-o", out, "output .png or .ppm")->required();

  // Captures by reference, because the variables get their values only when the command line is
  // parsed, after this lambda is made.
  return ToolMain("anmtool", app, argc, argv, [&]() -> ToolResult {
    // A subcommand converts to true when it was given on the command line.
    if (*info) return Info(file);
    if (*encode) return Encode(list, out, size, rle, verbose);
    if (*render) return Render(file, list, size, step, options, pattern);
    if (*tga) return Tga(file, archive, out);
    return Sheet(file, out);
  });
}
