// dynamic_error.h - DynamicError: the driver's one exception type for fatal conditions.
//
//   SetErrorHandler([](const Error& e) { throw DynamicError(e); });  // platform failures
//   throw DynamicError("error loading bg.tga");                      // the driver's own
//   catch (const DynamicError& error) { DebugPrint(error.Message()); error.Report(); }
//
// It holds one error object of the console layer carrying the message; copies
// hold their own copy of that object. Raised by value, caught by reference.
// Only the driver throws; every layer below it reports results as values.
#pragma once

#include "error.h"

class DynamicError {
 public:
  explicit DynamicError(const char* message) : error_(message) {}
  explicit DynamicError(const zemlo99::Error& error) : error_(error) {}

  const char* Message() const { return error_.Message(); }
  // The user asked to leave: not reported.
  bool IsQuit() const { return error_.IsQuit(); }
  // Shows the message to the user through the console layer.
  void Report() const { error_.Report(); }

 private:
  zemlo99::Error error_;
};
