#pragma once
// Receives the errors that escape the application, with their trace. The error handler
// around the application's creation and run is its one caller.
#include <string_view>

namespace hm {

class CrashReporter {
 public:
  virtual ~CrashReporter() = default;
  virtual void report(std::string_view message, std::string_view trace) = 0;
};

}  // namespace hm
