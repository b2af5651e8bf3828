// maker_bindings.cpp - the show maker for the organisers' page (zemlo99-maker.wasm):
// what the page's worker calls (maker/page/maker-worker.js), over embind. Every check
// and refusal is the maker's own, in mkshow's words; the page only moves bytes.
//
//   const m = await createMaker();
//   m.setFonts(regularBytes, boldBytes);                  // DejaVu Sans and Sans Bold
//   m.checkText("invitation.txt", textBytes, "", null);   // {ok, message, line, title}
//   const enc = new m.VideoEncoder("clip.mp4");
//   enc.addFrame(rgba, 1920, 1080); const r = enc.finish();   // {ok, message, anm, frames}
//
// Results are plain objects {ok, message, ...}; nothing throws.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdio>
#include <string>
#include <vector>

#include "anm_encoder.h"
#include "archive_image.h"
#include "font.h"
#include "picture_covering.h"
#include "release_files.h"
#include "release_name.h"
#include "show_archive.h"
#include "show_media.h"
#include "video_limit.h"

using emscripten::val;
using namespace zemlo99;

namespace {

// The default show's fonts, given once by the page.
ShowFonts g_fonts;

// Copies a JavaScript byte array into C++ memory. Null or undefined gives an empty vector, which
// is how optional inputs reach the callers as "not given".
std::vector<uint8_t> Bytes(const val& array) {
  std::vector<uint8_t> bytes;
  if (array.isNull() || array.isUndefined()) return bytes;
  bytes.resize(array["length"].as<size_t>());
  // The view points straight into the wasm heap, so the vector must already have its final size: a
  // later reallocation would leave the view on old memory. The array's own set() then copies all
  // bytes in one call.
  val(emscripten::typed_memory_view(bytes.size(), bytes.data())).call<void>("set", array);
  return bytes;
}

// Anything that is not a string, a missing property included, reads as empty text, so no
// conversion is tried on it.
std::string String(const val& v) { return v.isString() ? v.as<std::string>() : std::string(); }

// Constructing a Uint8Array from the view copies the bytes, so the page's array stays valid after
// the C++ buffer is gone.
val ToArray(const uint8_t* data, size_t size) {
  return val::global("Uint8Array").new_(emscripten::typed_memory_view(size, data));
}
val ToArray(const std::vector<uint8_t>& bytes) { return ToArray(bytes.data(), bytes.size()); }

// The part common to the results; callers set their own fields on the returned object afterwards.
val Result(bool ok, const std::string& message) {
  val r = val::object();
  r.set("ok", ok);
  r.set("message", message);
  return r;
}

// A picture as the page draws it: RGBA rows.
val Thumbnail(const Picture& p) {
  std::vector<uint8_t> rgba(p.pixels.size() * 4);
  for (size_t i = 0; i < p.pixels.size(); ++i) {
    // A pixel is 0x00RRGGBB, so 0x00102030 becomes 16, 32, 48. Its top byte is not an alpha value,
    // hence the constant 255 for an opaque picture.
    rgba[4 * i] = static_cast<uint8_t>(p.pixels[i] >> 16);
    rgba[4 * i + 1] = static_cast<uint8_t>(p.pixels[i] >> 8);
    rgba[4 * i + 2] = static_cast<uint8_t>(p.pixels[i]);
    rgba[4 * i + 3] = 255;
  }
  val t = val::object();
  t.set("width", p.width);
  t.set("height", p.height);
  t.set("rgba", ToArray(rgba));
  return t;
}

// An unknown word falls through to Font, so a new kind needs its own line here.
ShowInputKind Kind(const std::string& kind) {
  if (kind == "text") return ShowInputKind::Text;
  if (kind == "picture") return ShowInputKind::Picture;
  if (kind == "module") return ShowInputKind::Module;
  if (kind == "anm") return ShowInputKind::Animation;
  return ShowInputKind::Font;
}

// Has to run before checkText and makeArchive, which copy g_fonts into their input at each call; a
// later call changes only the checks made after it.
void SetFonts(const val& regular, const val& bold) {
  g_fonts.regular = {"DejaVuSans.ttf", Bytes(regular)};
  g_fonts.bold = {"DejaVuSans-Bold.ttf", Bytes(bold)};
}

// The refusal of a file of `size` bytes of kind "text", "picture", "module", "anm" or
// "font", before it is read; empty when within its limit.
std::string InputTooLargeFor(const std::string& kind, const std::string& name, double size) {
  // The size arrives as a double because that is what a JavaScript number is; it holds whole
  // numbers exactly up to 2^53, well beyond 32 bits.
  return InputTooLarge(Kind(kind), name, static_cast<uint64_t>(size));
}

ShowInput TextInput(const std::string& name, const val& bytes, const std::string& font_name,
                    const val& font) {
  ShowInput in;
  in.text = {name, Bytes(bytes)};
  in.fonts = g_fonts;
  // The font's bytes are read only when it has a name; otherwise in.font keeps its default and
  // only the general fonts are supplied.
  if (!font_name.empty()) in.font = {font_name, Bytes(font)};
  return in;
}

val CheckText(const std::string& name, const val& bytes, const std::string& font_name,
              const val& font) {
  const ShowInput in = TextInput(name, bytes, font_name, font);
  std::vector<uint8_t> tga;
  MadeShow made;
  std::string error;
  int32_t line = 0;
  // The sheet is really made, so the verdict comes from the same work as the real thing; the
  // picture in tga is then dropped and only the message, line and title go back.
  const bool ok = MakeInfoSheet(in, &tga, &made, &error, &line);
  val r = Result(ok, error);
  r.set("line", line);
  r.set("title", made.title);
  return r;
}

val CheckPicture(const std::string& name, const val& bytes) {
  const std::vector<uint8_t> file = Bytes(bytes);
  std::string error = InputTooLarge(ShowInputKind::Picture, name, file.size());
  Picture screen;
  int32_t width = 0, height = 0;
  // The size refusal is tested first, and the && keeps a file over the limit from being decoded at
  // all.
  const bool ok = error.empty() &&
                  DecodePictureCovering(file, name, kScreenWidth, kScreenHeight, &screen, &error);
  val r = Result(ok, error);
  // A refused picture carries only ok and message: width, height and thumbnail are absent from the
  // result.
  if (!ok) return r;
  ReadPictureSize(file, &width, &height);
  r.set("width", width);
  r.set("height", height);
  // A quarter of the screen, averaged 4 x 4.
  Picture small;
  small.width = kScreenWidth / 4;
  small.height = kScreenHeight / 4;
  small.pixels.resize(static_cast<size_t>(small.width) * static_cast<size_t>(small.height));
  for (int32_t y = 0; y < small.height; ++y)
    for (int32_t x = 0; x < small.width; ++x) {
      // Each channel has its own sum, since sixteen values of up to 255 reach 4080 and would spill
      // into the neighbouring channel of a packed pixel.
      uint32_t sum[3] = {0, 0, 0};
      for (int32_t dy = 0; dy < 4; ++dy)
        for (int32_t dx = 0; dx < 4; ++dx) {
          const uint32_t p = screen.At(4 * x + dx, 4 * y + dy);
          sum[0] += p >> 16 & 0xFF, sum[1] += p >> 8 & 0xFF, sum[2] += p & 0xFF;
        }
      // Adding 8 before dividing by 16 rounds to nearest: a sum of 40 (average 2.5) gives 3. The
      // largest sum, 4080, gives 255, so a channel still fits its 8 bits after the shift.
      small.pixels[static_cast<size_t>(y * small.width + x)] =
          (sum[0] + 8) / 16 << 16 | (sum[1] + 8) / 16 << 8 | (sum[2] + 8) / 16;
    }
  r.set("thumbnail", Thumbnail(small));
  return r;
}

val CheckModule(const std::string& name, const val& bytes) {
  ModuleFacts facts;
  std::string error;
  const bool ok = CheckShowModule({name, Bytes(bytes)}, &facts, &error);
  val r = Result(ok, error);
  r.set("title", facts.title);
  r.set("seconds", facts.seconds);
  return r;
}

val CheckAnm(const std::string& name, const val& bytes) {
  int32_t frames = 0;
  std::string error;
  const bool ok = CheckAnimationFile(name, Bytes(bytes), &frames, &error);
  val r = Result(ok, error);
  r.set("frames", frames);
  // Animations run at 25 frames a second, so 75 frames are reported as 3 seconds.
  r.set("seconds", frames / 25.0);
  r.set("thumbnail", val::null());
  return r;
}

// The size limit is tested before the font is opened, so Open is never handed a file over it.
val CheckFont(const std::string& name, const val& bytes) {
  const std::vector<uint8_t> file = Bytes(bytes);
  std::string error = InputTooLarge(ShowInputKind::Font, name, file.size());
  Font font;
  // The same refusal as a font the text cannot be set in.
  const bool ok = error.empty() && font.Open(file, 18);
  if (!ok) error = "cannot open the font " + name;
  val r = Result(ok, ok ? "" : error);
  r.set("family", font.Family());
  return r;
}

// A video's frames, any size, each scaled to cover the animation box by the maker's
// picture code, then coded as mkshow codes a video's frames.
class VideoEncoder {
 public:
  explicit VideoEncoder(std::string name) : name_(std::move(name)) {}

  // Takes one frame and keeps only its scaled pixels, so memory grows with the animation box and
  // not with the video's own size. A frame that cannot be used is refused without touching those
  // already kept.
  val AddFrame(const val& rgba, int32_t width, int32_t height) {
    // With room for N frames, call N + 1 is the first refused. The flag it sets makes Finish
    // refuse the whole clip instead of coding its first N frames.
    if (frames_.size() >= static_cast<size_t>(kShowVideoFrames)) {
      too_long_ = true;
      return Result(false, TooLong());
    }
    const std::vector<uint8_t> pixels = Bytes(rgba);
    // A zero or negative side counts as 0; cast directly, a negative one would turn into a huge
    // size_t.
    const size_t count =
        static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0);
    // The buffer may be longer than width x height x 4, and the surplus is ignored; a shorter one
    // would be read past its end by the loop below.
    if (count == 0 || pixels.size() < count * 4)
      return Result(false, "cannot code the frames of " + name_);
    // Alpha is dropped, as the scaler takes three bytes a pixel.
    std::vector<uint8_t> rgb(count * 3);
    for (size_t i = 0; i < count; ++i)
      rgb[3 * i] = pixels[4 * i], rgb[3 * i + 1] = pixels[4 * i + 1],
              rgb[3 * i + 2] = pixels[4 * i + 2];
    Picture frame;
    if (!CoverRgbPixels(rgb, width, height, kAnimationWidth, kAnimationHeight, &frame))
      return Result(false, "cannot code the frames of " + name_);
    frames_.push_back(std::move(frame.pixels));
    return Result(true, "");
  }

  // The length refusal comes first, then the empty clip; the encoder runs inside the condition
  // only when there are frames, and an empty result from it counts as failure.
  val Finish() {
    std::string error;
    std::vector<uint8_t> anm;
    if (too_long_)
      error = TooLong();
    else if (frames_.empty() ||
             (anm = EncodeAnimation(frames_, kAnimationWidth, kAnimationHeight, true)).empty())
      error = "cannot code the frames of " + name_;
    val r = Result(error.empty(), error);
    // The count has to be read before the frames are cleared below.
    r.set("frames", static_cast<int32_t>(frames_.size()));
    r.set("anm", error.empty() ? ToArray(anm) : val::null());
    // Releases the pixels now, as an embind object lives until the page calls delete() on it.
    frames_.clear();
    return r;
  }

 private:
  std::string TooLong() const {
    return VideoTooLongText(name_, kShowVideoFrames, 25, kAnimationWidth, kAnimationHeight);
  }
  std::string name_;
  std::vector<std::vector<uint32_t>> frames_;
  // Set by AddFrame, read by Finish.
  bool too_long_ = false;
};

// A key that is missing or null gives a file with no name and no bytes, so the caller need not
// test each optional input.
ShowInputFile InputFile(const val& inputs, const char* key) {
  const val f = inputs[key];
  if (f.isNull() || f.isUndefined()) return {};
  return {String(f["name"]), Bytes(f["bytes"])};
}

// 'YYYY-MM-DD' to the archive's date; false when it is not one.
bool ParseDate(const std::string& text, DateStamp* date) {
  // The final %c succeeds only if something follows the day, making sscanf return 4; a result of
  // exactly 3 therefore means the text ended there. The date is written only on success, with
  // months counted from 0: month 3 is stored as 2.
  unsigned year = 0, month = 0, day = 0;
  char end = 0;
  if (text.size() != 10 ||
      std::sscanf(text.c_str(), "%4u-%2u-%2u%c", &year, &month, &day, &end) != 3 || year < 1980 ||
      year > 65535 || month < 1 || month > 12 || day < 1 || day > 31)
    return false;
  *date = DateStamp{uint16_t(year), uint8_t(month - 1), uint8_t(day)};
  return true;
}

// inputs: {text, background?, loading?, music?, font? ({name, bytes} each),
// animations: [{name, bytes}]}; date 'YYYY-MM-DD' or empty for today (UTC).
val MakeArchive(const val& inputs, const std::string& date_text) {
  ShowInput in;
  in.text = InputFile(inputs, "text");
  in.background = InputFile(inputs, "background");
  in.loading = InputFile(inputs, "loading");
  in.music = InputFile(inputs, "music");
  in.fonts = g_fonts;
  const ShowInputFile font = InputFile(inputs, "font");
  // The font is passed on only when given, but its name goes into the list below either way; empty
  // names are skipped there.
  if (font.Given()) in.font = {font.name, font.bytes};
  const val animations = inputs["animations"];
  const size_t count =
      animations.isUndefined() || animations.isNull() ? 0 : animations["length"].as<size_t>();
  // These names serve only to find which input a refusal speaks of. Where two are found at the
  // same place in the message, the earlier in this list wins.
  std::vector<std::string> names = {in.background.name, in.loading.name, in.text.name,
                                    in.music.name, font.name};
  for (size_t i = 0; i < count; ++i) {
    const val a = animations[i];
    in.animations.push_back(ShowAnimation::File(String(a["name"]), Bytes(a["bytes"])));
    names.push_back(in.animations.back().name);
  }
  // Today's date stands unless the page sent one, which ParseDate then overwrites.
  DateStamp date = zemlo99::TodayUtc();
  std::string error;
  std::vector<ShowFile> files;
  MadeShow made;
  std::vector<uint8_t> archive;
  // Each step runs only if the one before it succeeded: a bad date stops the work before any file
  // is made. Success is judged by the error text alone, so a failing step has to leave a message.
  if (!date_text.empty() && !ParseDate(date_text, &date))
    error = "the date " + date_text + " is not YYYY-MM-DD";
  else if (MakeShowFiles(in, &files, &made, &error))
    PackShowArchive(files, date, "zemlo99.ks", &archive, &error);
  const bool ok = error.empty();
  val r = Result(ok, error);
  // Which input the refusal is about: the first one it names.
  std::string input;
  // npos is the largest size_t, so a name that is not found never passes the < test. With one name
  // found at 0 and another at 12, the first is chosen; if none occurs, input stays empty.
  size_t at = std::string::npos;
  for (const std::string& n : names) {
    const size_t where = n.empty() ? std::string::npos : error.find(n);
    if (where < at) at = where, input = n;
  }
  r.set("input", input);
  r.set("title", made.title);
  r.set("archive", ok ? ToArray(archive) : val::null());
  return r;
}

// NAME as mkshow names the release: the override when given (and usable), else the
// title folded to a file name.
val MakeReleaseName(const std::string& title, const std::string& override_name) {
  // An override settles the matter alone: an unusable one is refused, and the title is not tried
  // in its place.
  if (!override_name.empty()) {
    const bool ok = UsableReleaseName(override_name);
    val r = Result(ok, ok ? "" : "--name takes letters, digits, '.', '-' and '_'");
    r.set("name", ok ? override_name : "");
    return r;
  }
  const std::string name = ReleaseName(title);
  val r = Result(!name.empty(),
                 name.empty()
                     ? "the text has no heading (\"# ...\") to name the release by: give --name"
                     : "");
  r.set("name", name);
  return r;
}

// {archive, name, title, windowsExe?, page?, script?, wasm?} to the release's files.
val MakeRelease(const val& in) {
  ReleasePlayers players;
  players.windows_exe = Bytes(in["windowsExe"]);
  players.windows = !players.windows_exe.empty();
  players.page = String(in["page"]);
  players.script = String(in["script"]);
  const std::vector<uint8_t> wasm = Bytes(in["wasm"]);
  players.wasm.assign(wasm.begin(), wasm.end());
  players.web = !players.page.empty();
  players.page_name = "players/index.html";
  std::vector<ReleaseFile> files;
  std::string error;
  const bool ok = MakeReleaseFiles(Bytes(in["archive"]), String(in["name"]), String(in["title"]),
                                   players, &files, &error);
  val r = Result(ok, error);
  val list = val::array();
  // Each file's bytes are copied into an array of the page's own, as files is destroyed on return.
  for (const ReleaseFile& f : files) {
    val file = val::object();
    file.set("path", f.path);
    file.set("bytes", ToArray(f.bytes));
    list.call<void>("push", file);
  }
  r.set("files", list);
  return r;
}

}  // namespace

// The quoted names are what the page's script calls, so renaming one breaks the page, while the
// C++ functions behind them can be renamed freely.
EMSCRIPTEN_BINDINGS(zemlo99_maker) {
  emscripten::function("setFonts", &SetFonts);
  emscripten::function("inputTooLarge", &InputTooLargeFor);
  emscripten::function("checkText", &CheckText);
  emscripten::function("checkPicture", &CheckPicture);
  emscripten::function("checkModule", &CheckModule);
  emscripten::function("checkAnm", &CheckAnm);
  emscripten::function("checkFont", &CheckFont);
  emscripten::function("makeArchive", &MakeArchive);
  emscripten::function("releaseName", &MakeReleaseName);
  emscripten::function("makeRelease", &MakeRelease);
  // The one binding that keeps state between calls in an object: construct it with the clip's
  // name, add the frames in order, then finish.
  emscripten::class_<VideoEncoder>("VideoEncoder")
      .constructor<std::string>()
      .function("addFrame", &VideoEncoder::AddFrame)
      .function("finish", &VideoEncoder::Finish);
}
