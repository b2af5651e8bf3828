// anmplay.cpp - plays one animation until a key is pressed.
//
//   anmplay [--double] [--fps N] [ARCHIVE.ks] NAME.anm
//
// With an archive, NAME is looked up in it first and then in data/ beside the
// working folder (the kit's fallback folder); without one, it is read from
// data/. --double shows every frame at twice its size, --fps sets the frame rate
// (1 to 100, default 25). The animation loops in the middle of a 640 x 480 window.
// Exit codes: 0 ended by a key, 1 failed (a missing or broken archive or
// animation), 2 wrong command line; a failure is one line on standard error.
#include <zemlo99/anim.h>
#include <zemlo99/archive_error.h>
#include <zemlo99/console.h>
#include <zemlo99/debug_screen.h>
#include <zemlo99/error.h>
#include <zemlo99/file_system.h>
#include <zemlo99/format.h>
#include <zemlo99/log.h>
#include <zemlo99/media_error.h>
#include <zemlo99/surface.h>
#include <zemlo99/timer.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr char kFallbackDir[] = "data/";
constexpr std::streamoff kMaxFileSize = 256 << 20;  // larger files are no animation of ours

struct Options {
  bool doubled = false;
  long fps = 25;
  const char* archive = nullptr;
  const char* name = nullptr;
};

struct Stop {
  std::string reason;
  bool quit;
};
[[noreturn]] void ThrowStop(const zemlo99::Error& error) {
  throw Stop{error.Message(), error.IsQuit()};
}

// What the libraries would print (FileLoad's fallback notes, say) is not the
// visitor's business: the one line on failure says what went wrong.
void Quiet(zemlo99::LogLevel, const char*, size_t, void*) {}

int Usage(const std::string& reason) {
  std::fprintf(stderr, "anmplay: %s (see anmplay --help)\n", reason.c_str());
  return 2;
}

int Failed(const std::string& reason) {
  std::fflush(stdout);
  std::fprintf(stderr, "anmplay: %s\n", reason.c_str());
  return 1;
}

// 0 parsed, else the exit code to leave with.
int Parse(int argc, char** argv, Options* options) {
  std::vector<const char*> names;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::printf(
          "Usage: anmplay [--double] [--fps N] [ARCHIVE.ks] NAME.anm\n"
          "Plays NAME.anm from ARCHIVE.ks, or from data/, until a key is pressed.\n"
          "Exit codes: 0 done, 1 failed, 2 wrong command line.\n");
      return -1;
    } else if (arg == "--double") {
      options->doubled = true;
    } else if (arg == "--fps") {
      if (++i == argc) return Usage("--fps needs a number");
      char* end = nullptr;
      options->fps = std::strtol(argv[i], &end, 10);
      if (*end || end == argv[i] || options->fps < 1 || options->fps > 100)
        return Usage(std::string("--fps ") + argv[i] + ": not a frame rate from 1 to 100");
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage("unknown option " + arg);
    } else {
      names.push_back(argv[i]);
    }
  }
  if (names.empty() || names.size() > 2)
    return Usage("give an animation, and an archive before it");
  options->archive = names.size() == 2 ? names[0] : nullptr;
  options->name = names.back();
  return 0;
}

// Loads the animation; an empty string, or why it could not.
std::string Load(const Options& options, CAnim* anim) {
  if (options.archive) {
    if (!zemlo99::FileSystemInitReadOnly(options.archive, kFallbackDir))
      return std::string(options.archive) + ": " +
             zemlo99::ArchiveErrorText(GlobalArchive.LastError());
    if (!anim->Load(options.name))
      return std::string(options.name) + ": " + zemlo99::MediaErrorText(anim->LastError());
    return "";
  }
  const std::string path = std::string(kFallbackDir) + options.name;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return path + ": cannot be read";
  const std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxFileSize) return path + ": too large for an animation";
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return path + ": cannot be read";
  if (!anim->LoadFromMemory(bytes.data(), bytes.size()))
    return path + ": " + zemlo99::MediaErrorText(anim->LastError());
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const int code = Parse(argc, argv, &options)) return code < 0 ? 0 : code;
  zemlo99::SetLogHook(Quiet, nullptr);
  DebugInit(false, false);
  CAnim anim;
  if (const std::string why = Load(options, &anim); !why.empty()) return Failed(why);

  const int scale = options.doubled ? 2 : 1;
  const int w = anim.Width() * scale, h = anim.Height() * scale;
  if (w > kWidth || h > kHeight)
    return Failed(std::string(options.name) + ": " + std::to_string(w) + " x " + std::to_string(h) +
                  " does not fit the screen");
  zemlo99::SetErrorHandler(ThrowStop);
  try {
    zemlo99::Console console;
    console.Open("anmplay", kWidth, kHeight, zemlo99::Format32(), 2);
    zemlo99::Surface box(w, h, zemlo99::Format32());
    const zemlo99::Area whole{0, 0, w, h};
    const zemlo99::Area middle{(kWidth - w) / 2, (kHeight - h) / 2, (kWidth + w) / 2,
                               (kHeight + h) / 2};
    zemlo99::Timer clock;
    clock.Start();
    while (!console.Key()) {
      const int frame = int(clock.Time() * double(options.fps)) % anim.GetFrameCount();
      anim.Draw(&box, 0, frame, 1);
      box.Copy(console, whole, middle);
      console.Update();
    }
  } catch (const Stop& stop) {
    if (!stop.quit) return Failed(stop.reason);
  }
  return 0;
}
