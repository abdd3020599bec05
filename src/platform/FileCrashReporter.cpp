/*
 * Writes each crash as a "crash" record with message and trace; a failed append is only logged.
 */
#include "platform/FileCrashReporter.h"

#include "base/Log.h"

namespace hm {

void FileCrashReporter::report(std::string_view message, std::string_view trace) {
  if (!log_.append("crash", Value{{"message", message}, {"trace", trace}})) {
    logWarning("CrashReporter", "the crash log is not writable");
  }
}

}  // namespace hm
