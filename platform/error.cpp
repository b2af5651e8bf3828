// error.cpp - reporting errors and handing fatal ones to the program's handler.
#include "error.h"

#include <cstdlib>

#include "backend.h"

namespace zemlo99 {

namespace {
ErrorHandler g_handler = nullptr;
}

void Error::Report() const { BackendReportError(message_.c_str()); }

void SetErrorHandler(ErrorHandler handler) { g_handler = handler; }

namespace {

[[noreturn]] void Raise(const Error& error) {
  if (g_handler) g_handler(error);
  error.Report();
  std::abort();
}

}  // namespace

void RaiseError(const char* message) { Raise(Error(message)); }

void RaiseQuit() { Raise(Error("quit", ErrorKind::kQuit)); }

}  // namespace zemlo99
