// timer.h - clocks of the console layer.
//
//   zemlo99::Timer t;  t.Start();  ...  double s = t.Time();   // seconds since start
//   t.Stop(); t.Set(0.0); t.Start();                 // restart from zero
//
// The time source is the backend's: a steady clock with a window, a virtual
// clock (console updates / frame rate) in the headless backend.
#pragma once

namespace zemlo99 {

class Timer {
 public:
  void Start();
  void Stop();
  void Set(double seconds);
  double Time() const;

 private:
  bool running_ = false;
  double base_ = 0.0;        // time accumulated while stopped, or set
  double started_at_ = 0.0;  // clock reading at the last Start
};

// Seconds on the backend's clock (monotonic; origin unspecified).
double PlatformClockSeconds();

}  // namespace zemlo99
