// release.cpp - the release folder: players looked up, the outputs made in a scratch
// folder with zip, zemlo99-capture and sha256sum, then renamed into place.
#include "release.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "archive_format.h"
#include "folders.h"
#include "invitation_text.h"
#include "program_place.h"
#include "run_program.h"
#include "show_archive.h"
#include "show_layout.h"
#include "surface.h"
#include "targa.h"
#include "utf8.h"
#include "whole_file.h"

namespace fs = std::filesystem;

namespace {

constexpr double kVideoFps = 50.0;

// Latin letters beyond ASCII, spelt in ASCII (both cases).
const struct {
  const char* letters;
  const char* ascii;
} kSpellings[] = {
    {"àáâãäåāăąÀÁÂÃÄÅĀĂĄ", "a"},
    {"æÆ", "ae"},
    {"çćĉċčÇĆĈĊČ", "c"},
    {"ďđðĎĐÐ", "d"},
    {"èéêëēĕėęěÈÉÊËĒĔĖĘĚ", "e"},
    {"ĝğġģĜĞĠĢ", "g"},
    {"ĥħĤĦ", "h"},
    {"ìíîïĩīĭįıÌÍÎÏĨĪĬĮİ", "i"},
    {"ĵĴ", "j"},
    {"ķĶ", "k"},
    {"ĺļľŀłĹĻĽĿŁ", "l"},
    {"ñńņňÑŃŅŇ", "n"},
    {"òóôõöøōŏőÒÓÔÕÖØŌŎŐ", "o"},
    {"œŒ", "oe"},
    {"ŕŗřŔŖŘ", "r"},
    {"śŝşšŚŜŞŠ", "s"},
    {"ß", "ss"},
    {"ţťŧŢŤŦ", "t"},
    {"þÞ", "th"},
    {"ùúûüũūŭůűųÙÚÛÜŨŪŬŮŰŲ", "u"},
    {"ŵŴ", "w"},
    {"ýÿŷÝŸŶ", "y"},
    {"źżžŹŻŽ", "z"},
};

const char* Spell(char32_t c) {
  for (const auto& s : kSpellings) {
    const std::string_view letters = s.letters;
    char32_t letter;
    for (size_t at = 0; at < letters.size() && NextCodePoint(letters, &at, &letter);)
      if (letter == c) return s.ascii;
  }
  return nullptr;
}

std::string Base64(const std::string& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t v = uint32_t{static_cast<unsigned char>(bytes[i])} << 16 |
                       uint32_t{static_cast<unsigned char>(bytes[i + 1])} << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int k = 18; k >= 0; k -= 6) out += kDigits[v >> k & 63];
  }
  if (i < bytes.size()) {
    uint32_t v = uint32_t{static_cast<unsigned char>(bytes[i])} << 16;
    if (i + 1 < bytes.size()) v |= uint32_t{static_cast<unsigned char>(bytes[i + 1])} << 8;
    out += kDigits[v >> 18 & 63];
    out += kDigits[v >> 12 & 63];
    out += i + 1 < bytes.size() ? kDigits[v >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::string HtmlEscape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

bool WriteAll(const fs::path& path, const std::string& bytes, std::string* error) {
  return WriteWholeFile(path.string(), bytes.data(), bytes.size(), error);
}

// The source tree this program was built in (its build/bin/ two levels down), if any.
fs::path SourceTree() {
  const std::string self = OwnProgramPath();
  return self.empty() ? fs::path() : fs::path(self).parent_path().parent_path().parent_path();
}

std::string FindWindowsPlayer() {
  const fs::path tree = SourceTree();
  for (const fs::path& p : {tree / "build-win64" / "zemlo99" / "zemlo99.exe",
                            tree / "build-win64" / "bin" / "zemlo99.exe",
                            fs::path(kInstalledPlayers) / "windows" / "zemlo99.exe"}) {
    std::error_code ec;
    if (!p.empty() && fs::is_regular_file(p, ec)) return p.string();
  }
  return "";
}

std::string FindWebPlayer() {
  const fs::path tree = SourceTree();
  for (const fs::path& p : {tree / "build-web" / "site", fs::path(kInstalledPlayers) / "web"}) {
    std::error_code ec;
    if (fs::is_regular_file(p / "index.html", ec) && fs::is_regular_file(p / "zemlo99.js", ec) &&
        fs::is_regular_file(p / "zemlo99.wasm", ec))
      return p.string();
  }
  return "";
}

// README.txt of the Windows zip, in Windows line ends.
std::string WindowsReadme(const ReleaseOptions& o) {
  const std::string title = o.title.empty() ? o.name : o.title;
  const std::string text =
      title + "\n" + std::string(std::max<size_t>(3, title.size()), '=') +
      "\n\n"
      "An invitation intro, made with Zemlo 99.\n\n"
      "Starting it\n"
      "-----------\n"
      "Unpack the whole zip, open the folder " +
      o.name + " and double-click " + o.name +
      ".exe.\n"
      "It reads zemlo99.ks from the folder it is started in, so keep the files together.\n"
      "A small dialog asks for the options; Run (or Enter) starts the show, Quit or\n"
      "Escape leaves.\n\n"
      "Keys\n"
      "----\n"
      "Any key ends the show. Escape, Alt+F4 or closing the window leave at once.\n\n"
      "Options\n"
      "-------\n"
      "Fullscreen     the whole screen (off: a 640 x 480 window kept on top)\n"
      "Debug          a second window with the intro's log\n"
      "Loop demo      the show again and again until Escape\n"
      "Output driver  Direct Sound, WaveOut, or no sound\n"
      "Frequency      the mixing rate: 44100, 22050, 11025 or 8000 Hz\n\n"
      "The intro needs no installation and no DLLs beyond those Windows ships.\n";
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

bool MakeWindowsZip(const fs::path& work, const ReleaseOptions& o, const Players& p,
                    std::string* error) {
  const fs::path stage = work / ".windows", folder = stage / o.name;
  if (!MakeFolder((folder / "data").string(), error) ||
      !CopyWholeFile(p.windows_exe, (folder / (o.name + ".exe")).string(), error) ||
      !CopyWholeFile((work / "zemlo99.ks").string(), (folder / "zemlo99.ks").string(), error) ||
      !WriteAll(folder / "README.txt", WindowsReadme(o), error))
    return false;
  const std::string zip = "../" + o.name + "-windows.zip";
  if (!RunProgramStep({"zip", "-q", "-r", "-X", zip, o.name}, stage.string(), nullptr, error))
    return false;
  std::error_code ec;
  fs::remove_all(stage, ec);
  return true;
}

std::string WithTitle(std::string page, const std::string& title) {
  const std::string tag = "<title>Zemlo 99</title>";
  const size_t at = page.find(tag);
  if (at != std::string::npos && !title.empty())
    page.replace(at, tag.size(), "<title>" + HtmlEscape(title) + "</title>");
  return page;
}

bool MakeWeb(const fs::path& work, const ReleaseOptions& o, const Players& p, std::string* error) {
  const fs::path site = work / (o.name + "-web"), from = p.web_dir;
  std::string page, script, wasm, show;
  if (!ReadWholeFile((from / "index.html").string(), &page, error) ||
      !ReadWholeFile((from / "zemlo99.js").string(), &script, error) ||
      !ReadWholeFile((from / "zemlo99.wasm").string(), &wasm, error) ||
      !ReadWholeFile((work / "zemlo99.ks").string(), &show, error))
    return false;
  page = WithTitle(page, o.title);
  if (!MakeFolder((site / "data").string(), error) || !WriteAll(site / "index.html", page, error) ||
      !CopyWholeFile((from / "zemlo99.js").string(), (site / "zemlo99.js").string(), error) ||
      !CopyWholeFile((from / "zemlo99.wasm").string(), (site / "zemlo99.wasm").string(), error) ||
      !CopyWholeFile((work / "zemlo99.ks").string(), (site / "zemlo99.ks").string(), error) ||
      !WriteAll(site / "data" / "files.txt", "", error))
    return false;
  if (!RunProgramStep({"zip", "-q", "-r", "-X", o.name + "-web.zip", o.name + "-web"},
                      work.string(), nullptr, error))
    return false;

  // The one-file page: the program and the show inside, as base64 the page decodes
  // (index.html reads window.zemlo99Embedded instead of fetching), so that it plays
  // from file:// where nothing can be fetched.
  const std::string src = "<script src=\"zemlo99.js\"></script>";
  const size_t script_at = page.find(src), first_script = page.find("<script>");
  if (script_at == std::string::npos || first_script == std::string::npos) {
    *error = (from / "index.html").string() + " is not the page this mkshow knows";
    return false;
  }
  for (size_t at = 0; (at = script.find("</script", at)) != std::string::npos; at += 9)
    script.replace(at, 8, "<\\/script");
  page.replace(script_at, src.size(), "<script>\n" + script + "\n</script>");
  page.insert(first_script, "<script>window.zemlo99Embedded = {wasm: \"" + Base64(wasm) +
                                "\", show: \"" + Base64(show) + "\"};</script>\n");
  return WriteAll(work / (o.name + ".html"), page, error);
}

bool MakeVideo(const fs::path& work, const std::vector<ShowFile>& files, const ReleaseOptions& o,
               std::string* error) {
  const fs::path stage = work / ".video";
  std::error_code ec;
  if (!MakeFolder(stage.string(), error)) return false;
  fs::create_symlink("../zemlo99.ks", stage / "zemlo99.ks", ec);
  if (ec) {
    *error = "cannot link the show into " + stage.string() + ": " + ec.message();
    return false;
  }
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", PassSeconds(files));
  const std::string capture = ProgramBesideUs("zemlo99-capture");
  if (!RunProgramStep({capture, "--seconds", seconds, "--fps",
                       std::to_string(static_cast<int>(kVideoFps)), "--video", o.name + ".mp4"},
                      stage.string(), nullptr, error)) {
    *error = capture + " could not record the video";
    return false;
  }
  fs::rename(stage / (o.name + ".mp4"), work / (o.name + ".mp4"), ec);
  if (ec) {
    *error = "cannot move the video: " + ec.message();
    return false;
  }
  fs::remove_all(stage, ec);
  return true;
}

bool WriteSums(const fs::path& work, std::string* error) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(work))
    if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), work).string());
  std::sort(names.begin(), names.end());
  std::vector<std::string> args = {"sha256sum", "--"};
  args.insert(args.end(), names.begin(), names.end());
  std::string sums;
  if (!RunProgramStep(args, work.string(), &sums, error)) return false;
  return WriteFileAtomically((work / "SHA256SUMS").string(),
                             std::vector<uint8_t>(sums.begin(), sums.end()), true, error);
}

}  // namespace

std::string ReleaseName(std::string_view heading) {
  std::string name;
  bool dash = false;
  for (size_t at = 0; at < heading.size();) {
    // A byte that does not begin a whole code point separates words, as any other sign does.
    char32_t c = 0;
    if (!NextCodePoint(heading, &at, &c)) ++at;
    std::string piece;
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
      piece = static_cast<char>(c);
    else if (c >= 'A' && c <= 'Z')
      piece = static_cast<char>(c - 'A' + 'a');
    else if (const char* spelt = Spell(c))
      piece = spelt;
    if (piece.empty()) {
      dash = !name.empty();
      continue;
    }
    if (dash) name += '-';
    dash = false;
    name += piece;
  }
  return name;
}

std::string FirstHeading(std::string_view file) {
  InvitationText text;
  std::string error;
  if (!ParseInvitation(file, &text, &error)) return "";
  for (const InviteLine& line : text.lines)
    if (line.style == InviteStyle::Title) return std::string(line.text);
  return "";
}

bool CheckReleaseDir(const ReleaseOptions& o, std::string* error) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(o.dir, ec);
  if (!fs::exists(status)) return true;
  if (!fs::is_directory(status)) {
    *error = o.dir + " exists and is not a folder";
    return false;
  }
  if (!o.force && !fs::is_empty(o.dir, ec)) {
    *error = o.dir + " exists and is not empty (--force replaces it)";
    return false;
  }
  return true;
}

bool FindPlayers(const ReleaseOptions& o, Players* p, std::string* error) {
  if (o.windows && (p->windows_exe = FindWindowsPlayer()).empty()) {
    *error = std::string("no Windows player (zemlo99.exe) beside this build or in ") +
             kInstalledPlayers +
             ": install the zemlo99-players package, or run make windows "
             "in the source tree (--no-windows leaves the Windows zip out)";
    return false;
  }
  if (o.web && (p->web_dir = FindWebPlayer()).empty()) {
    *error = std::string("no browser player (zemlo99.js and .wasm) beside this build or in ") +
             kInstalledPlayers +
             ": install the zemlo99-players package, or run make web "
             "in the source tree (--no-web leaves the web page out)";
    return false;
  }
  if ((o.windows || o.web) && !ProgramOnPath("zip")) {
    *error = "no zip program: install the zip package";
    return false;
  }
  if (o.video && !ProgramOnPath("ffmpeg")) {
    *error = "no ffmpeg for the video: install the ffmpeg package (--no-video leaves it out)";
    return false;
  }
  return true;
}

double PassSeconds(const std::vector<ShowFile>& files) {
  int32_t last = 0;
  for (const ShowFile& f : files) {
    if (f.name != kInfoFile) continue;
    const std::unique_ptr<Surface> info = LoadTargaFromMemory(f.bytes.data(), f.bytes.size());
    if (!info) break;
    const uint32_t* px = info->Lock();
    for (int32_t y = 0; y < info->Height(); ++y)
      for (int32_t x = 0; x < info->Width(); ++x)
        if ((px[static_cast<size_t>(y) * static_cast<size_t>(info->Width()) + x] & 0xFFFFFF) !=
            kInfoColourKey)
          last = y;
  }
  // Row r has left the window once the scroll position passes it: (r + 1) / 15 s after
  // the loop began, then one frame more to show it gone.
  return std::ceil((last + 1) / kScrollRowsPerSecond * kVideoFps + 1) / kVideoFps;
}

bool MakeRelease(const std::vector<ShowFile>& files, const ReleaseOptions& o, const Players& p,
                 std::string* error) {
  std::error_code ec;
  fs::path dir = fs::absolute(o.dir, ec).lexically_normal();
  if (dir.filename().empty()) dir = dir.parent_path();  // "release/"
  if (ec || !MakeFolder(dir.parent_path().string(), error)) {
    if (ec) *error = "cannot find " + o.dir + ": " + ec.message();
    return false;
  }
  ScratchFolder scratch(dir.string(), kScratchPrefix);
  if (!scratch.Ok()) {
    *error = scratch.Why();
    return false;
  }
  const fs::path work = scratch.Path();
  if (!WriteShowArchive(files, (work / "zemlo99.ks").string(), false, error)) return false;
  if (o.windows && !MakeWindowsZip(work, o, p, error)) return false;
  if (o.web && !MakeWeb(work, o, p, error)) return false;
  if (o.video && !MakeVideo(work, files, o, error)) return false;
  if (!WriteSums(work, error)) return false;

  // Into place: an old DIR moves into the scratch folder's place and goes with it.
  ScratchFolder old(dir.string(), kScratchPrefix);
  if (fs::exists(fs::symlink_status(dir, ec))) {
    if (!old.Ok()) {
      *error = old.Why();
      return false;
    }
    fs::rename(dir, fs::path(old.Path()) / "old", ec);
    if (ec) {
      *error = "cannot replace " + o.dir + ": " + ec.message();
      return false;
    }
  }
  // The scratch folder was made private; the release is for others to read and serve.
  const mode_t mask = umask(0);
  umask(mask);
  fs::permissions(work, static_cast<fs::perms>(0777 & ~mask), ec);
  if (!ec) fs::rename(work, dir, ec);
  if (ec) {
    *error = "cannot write " + o.dir + ": " + ec.message();
    return false;
  }
  return true;
}
