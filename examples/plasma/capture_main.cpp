// capture_main.cpp - plasma-capture: the intro on the headless backend's virtual
// clock, for tests. Start is pressed in the dialog, a key arrives after FRAMES
// updates at 50 a second; the last picture is written as a binary PPM, and the
// loud samples of the music and the debug screen's text are printed.
//
//   plasma-capture plasma.ks 100 frame.ppm
#include <zemlo99/debug_screen.h>
#include <zemlo99/dialog.h>
#include <zemlo99/headless.h>
#include <zemlo99/text_screen.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "intro.h"
#include "plasma_layout.h"

int main(int argc, char** argv) {
  const long frames = argc == 4 ? std::strtol(argv[2], nullptr, 10) : 0;
  if (frames < 1 || frames > 100000) {
    std::fprintf(stderr, "plasma-capture: usage: plasma-capture ARCHIVE.ks FRAMES OUT.ppm\n");
    return 2;
  }
  zemlo99::HeadlessReset();
  zemlo99::HeadlessSetFrameRate(50);
  zemlo99::HeadlessDialogSetScript(
      [](zemlo99::HWND dialog, int) { zemlo99::HeadlessDialogClick(dialog, zemlo99::IDOK); });
  zemlo99::HeadlessSetKeyHook(
      [frames](double) { return zemlo99::HeadlessUpdateCount() >= uint64_t(frames) ? 1 : 0; });
  const IntroResult result = RunIntro(argv[1]);
  if (result.exit_code != 0) {
    std::fprintf(stderr, "plasma-capture: %s\n", result.reason.c_str());
    return result.exit_code;
  }
  const auto& picture = zemlo99::HeadlessLastPicture();
  if (picture.size() != size_t(kScreenWidth) * kScreenHeight) {
    std::fprintf(stderr, "plasma-capture: no picture was shown\n");
    return 1;
  }
  std::string ppm =
      "P6\n" + std::to_string(kScreenWidth) + " " + std::to_string(kScreenHeight) + "\n255\n";
  for (uint32_t p : picture) ppm += {char(p >> 16), char(p >> 8), char(p)};
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  if (!out.write(ppm.data(), std::streamsize(ppm.size())).flush()) {
    std::fprintf(stderr, "plasma-capture: cannot write %s\n", argv[3]);
    return 1;
  }
  long loud = 0;
  for (int16_t s : zemlo99::HeadlessAudio()) loud += s > 1000 || s < -1000;
  std::printf("%ld updates, %ld loud samples\n%s", long(zemlo99::HeadlessUpdateCount()), loud,
              zemlo99::TextScreenDump(zemlo99::DebugCells()).c_str());
  return 0;
}
