// error.h - the console layer's error object and how fatal errors leave it.
//
//   SetErrorHandler([](const Error& e) { throw MyException(e); });
//   RaiseError("quit");          // calls the handler; never returns
//   Error e("disk full"); e.Report();   // shows the message to the user
//
// The layer itself never throws. Its fatal conditions (a console that cannot be
// opened, the user asking to leave: message "quit") go to the handler the
// program installs, which is expected to leave by an exception of its own.
// Without a handler, or if it returns, the error is reported and the process aborts.
#pragma once

#include <string>

class Error {
 public:
  explicit Error(const char* message) : message_(message ? message : "") {}
  const char* Message() const { return message_.c_str(); }
  // Shows the message: a message box where a display exists, else standard error.
  // The headless backend records it instead (see headless.h).
  void Report() const;

 private:
  std::string message_;
};

using ErrorHandler = void (*)(const Error& error);
void SetErrorHandler(ErrorHandler handler);
[[noreturn]] void RaiseError(const char* message);
