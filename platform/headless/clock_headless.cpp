// clock_headless.cpp - the virtual clock: time moves only when the console is
// updated, by 1/F seconds per update, so every run is exactly repeatable.
#include "headless.h"
#include "headless_internal.h"
#include "timer.h"

namespace zemlo99 {

namespace {

constexpr double kDefaultFps = 50.0;

double g_fps = kDefaultFps;
uint64_t g_updates = 0;

}  // namespace

void HeadlessSetFrameRate(double fps) { g_fps = fps > 0 ? fps : kDefaultFps; }
uint64_t HeadlessUpdateCount() { return g_updates; }

void HeadlessClockTick() { ++g_updates; }
double HeadlessClockFps() { return g_fps; }

void HeadlessClockReset() {
  g_fps = kDefaultFps;
  g_updates = 0;
}

double PlatformClockSeconds() { return static_cast<double>(g_updates) / g_fps; }

}  // namespace zemlo99
