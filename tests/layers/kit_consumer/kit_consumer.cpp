// A program a demo coder builds against the installed kit: the console on the headless
// backend (two updates on its virtual clock) and an animation that refuses a damaged
// header, through the libraries and headers as installed. KIT_CONSUMER_REAL builds it on
// the real backends, to link only (they need a display).
#include <zemlo99/anim.h>
#include <zemlo99/console.h>
#include <zemlo99/media_error.h>
#include <zemlo99/timer.h>
#ifndef KIT_CONSUMER_REAL
#include <zemlo99/headless.h>
#endif

#include <cstdint>
#include <cstdio>

// The kit's own names outside the documented ones live in this namespace.
namespace zemlo99 {}
using namespace zemlo99;

int main() {
#ifndef KIT_CONSUMER_REAL
  HeadlessReset();
  HeadlessSetFrameRate(25);
#endif
  Console console;
  console.Open("kit consumer", 640, 480, Format32(), 2);
  Timer timer;
  timer.Start();
  console.Pixels()[0] = 0x00FF8040;
  console.Update();
  console.Update();
  const double seconds = timer.Time();
  console.Close();

  const uint8_t damaged[4] = {1, 2, 3, 4};
  CAnim anim;
  if (anim.LoadFromMemory(damaged, sizeof damaged)) {
    std::printf("kit_consumer: a damaged animation loaded\n");
    return 1;
  }
#ifndef KIT_CONSUMER_REAL
  std::printf("kit_consumer: %llu updates at %g fps, %s\n",
              static_cast<unsigned long long>(HeadlessUpdateCount()),
              static_cast<double>(HeadlessUpdateCount()) / seconds,
              MediaErrorText(anim.LastError()));
#endif
  return 0;
}
