// error.h - the console layer's error object and how fatal errors leave it.
//
//   zemlo99::SetErrorHandler([](const zemlo99::Error& e) { throw MyException(e); });
//   zemlo99::RaiseError("disk full");     // calls the handler; never returns
//   zemlo99::RaiseQuit();                 // the user asking to leave: e.IsQuit() in the handler
//   zemlo99::Error e("disk full"); e.Report();   // shows the message to the user
//
// The layer itself never throws. Its fatal conditions (a console that cannot be
// opened, the user asking to leave) go to the handler the program installs, which
// is expected to leave by an exception of its own. A request to leave is an error
// of kind kQuit (its message is "quit"), told apart by its kind, never by its text.
// Without a handler, or if it returns, the error is reported and the process aborts.
#pragma once

#include <string>

namespace zemlo99 {

enum class ErrorKind {
  kFailure,  // something went wrong: the program reports it
  kQuit,     // the user asked to leave (Escape, closing the window, Ctrl+C)
};

class Error {
 public:
  explicit Error(const char* message, ErrorKind kind = ErrorKind::kFailure)
      : message_(message ? message : ""), kind_(kind) {}
  const char* Message() const { return message_.c_str(); }
  ErrorKind Kind() const { return kind_; }
  bool IsQuit() const { return kind_ == ErrorKind::kQuit; }
  // Shows the message: a message box where a display exists, else standard error.
  // The headless backend records it instead (see headless.h).
  void Report() const;

 private:
  std::string message_;
  ErrorKind kind_;
};

using ErrorHandler = void (*)(const Error& error);
void SetErrorHandler(ErrorHandler handler);
[[noreturn]] void RaiseError(const char* message);
// Raises the user's request to leave: kind kQuit, message "quit".
[[noreturn]] void RaiseQuit();

}  // namespace zemlo99
