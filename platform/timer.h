// timer.h - clocks of the console layer.
//
//   zemlo99::Timer t;  t.Start();  ...  double s = t.Time();   // seconds since start
//   t.Stop(); t.Set(0.0); t.Start();                 // restart from zero
//
// The time source is the backend's: a steady clock with a window, a virtual
// clock (console updates / frame rate) in the headless backend.
/// @file
/// Timer: a stopwatch on the backend's clock, steady with a window, virtual when headless.
#pragma once

namespace zemlo99 {

/// A stopwatch in seconds on the backend's clock. A new one is stopped at 0.
/// A plain value; it reads the clock only when asked.
class Timer {
 public:
  /// Starts (or goes on) counting from the time it shows; harmless when running.
  void Start();
  /// Stops counting and keeps the time it shows; harmless when stopped.
  void Stop();
  /// Shows seconds from now on, running or not.
  void Set(double seconds);
  /// The time shown, in seconds.
  double Time() const;

 private:
  bool running_ = false;
  double base_ = 0.0;        // time accumulated while stopped, or set
  double started_at_ = 0.0;  // clock reading at the last Start
};

/// Seconds on the backend's clock (monotonic; origin unspecified). Headless, it
/// moves only when the console is updated.
double PlatformClockSeconds();

}  // namespace zemlo99
