// main_web.cpp - the process entry of the browser build: as main.cpp, and every animation
// the show picks is added to the page's window.zemlo99.picks (file names, in order), so a
// page script or a test knows what the box shows.
#include <emscripten/emscripten.h>

#include <string>

#include "config_dialog.h"
#include "presentation_loop.h"
#include "win_main.h"

using namespace zemlo99;

namespace {

void ShowPick(int32_t animation, void*) {
  const std::string name = AnimationFileName(animation);
  EM_ASM({ window.zemlo99.picks.push(UTF8ToString($0)); }, name.c_str());
}

}  // namespace

int main() {
  SetAnimationPickHook(ShowPick, nullptr);
  return WinMain(ProgramDialogs(), nullptr, nullptr, 0);
}
