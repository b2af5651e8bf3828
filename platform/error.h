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
/// @file
/// Error and the error hook: how the platform layer's fatal conditions and the user's request to
/// leave reach the program.
#pragma once

#include <string>

namespace zemlo99 {

/// What an Error stands for.
enum class ErrorKind {
  kFailure,  ///< something went wrong: the program reports it
  kQuit,     ///< the user asked to leave (Escape, closing the window, Ctrl+C)
};

/// One error of the platform layer: a message and its kind. A plain value that
/// owns a copy of its message.
class Error {
 public:
  /// An error with a copy of message (null counts as empty) and kind.
  explicit Error(const char* message, ErrorKind kind = ErrorKind::kFailure)
      : message_(message ? message : ""), kind_(kind) {}
  /// The message, owned by the error and valid as long as it lives.
  const char* Message() const { return message_.c_str(); }
  /// What the error stands for.
  ErrorKind Kind() const { return kind_; }
  /// Whether it is the user's request to leave, which a program does not report.
  bool IsQuit() const { return kind_ == ErrorKind::kQuit; }
  /// Shows the message: logs "error: MESSAGE" (LogLevel::Error, log.h) and shows a
  /// message box where a display exists. The headless backend records it instead
  /// of the box (see headless.h).
  void Report() const;

 private:
  std::string message_;
  ErrorKind kind_;
};

/// The program's handler of raised errors. It is expected to leave by an exception
/// of its own (the error is valid during the call only); if it returns, the error
/// is reported and the process aborts.
using ErrorHandler = void (*)(const Error& error);
/// Installs handler for every error raised from now on (null: none, so a raised
/// error is reported and the process aborts). Process-wide; set it before the
/// platform is used.
void SetErrorHandler(ErrorHandler handler);
/// Raises a failure with message: calls the handler on the calling thread. Never returns.
[[noreturn]] void RaiseError(const char* message);
/// Raises the user's request to leave: kind kQuit, message "quit". Never returns.
[[noreturn]] void RaiseQuit();

}  // namespace zemlo99
