// timer.cpp - clocks on top of the backend's time source.
#include "timer.h"

namespace zemlo99 {

void Timer::Start() {
  if (running_) return;
  started_at_ = PlatformClockSeconds();
  running_ = true;
}

void Timer::Stop() {
  if (!running_) return;
  base_ += PlatformClockSeconds() - started_at_;
  running_ = false;
}

void Timer::Set(double seconds) {
  base_ = seconds;
  if (running_) started_at_ = PlatformClockSeconds();
}

double Timer::Time() const {
  return running_ ? base_ + (PlatformClockSeconds() - started_at_) : base_;
}

}  // namespace zemlo99
