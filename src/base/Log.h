#pragma once
// Logging with a replaceable sink. Tests install a sink that fails the test on any error,
// so a missing asset, widget or text is never silent. Bodies of server calls and secrets are
// never passed here.
#include <functional>
#include <string_view>

namespace hm {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view where, std::string_view message)>;

void log(LogLevel level, std::string_view where, std::string_view message);
inline void logDebug(std::string_view where, std::string_view m) {
  log(LogLevel::Debug, where, m);
}
inline void logInfo(std::string_view where, std::string_view m) {
  log(LogLevel::Info, where, m);
}
inline void logWarning(std::string_view where, std::string_view m) {
  log(LogLevel::Warning, where, m);
}
inline void logError(std::string_view where, std::string_view m) {
  log(LogLevel::Error, where, m);
}

// Replaces the sink (stderr by default) and returns the previous one.
LogSink setLogSink(LogSink sink);
void setMinimumLogLevel(LogLevel level);

}  // namespace hm
