/*
 * Filters messages by level and passes them to one process-wide sink, stderr at first.
 */
#include "base/Log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace hm {
namespace {

void writeToStderr(LogLevel level, std::string_view where, std::string_view message) {
  static constexpr const char* kNames[] = {"debug", "info", "warning", "error"};
  // The views need not end in a null byte, so each is printed with an explicit length.
  std::fprintf(stderr, "[%s] %.*s: %.*s\n", kNames[static_cast<int>(level)],
               static_cast<int>(where.size()), where.data(), static_cast<int>(message.size()),
               message.data());
}

LogSink& sink() {
  // A function-local static is ready on first use, even while other globals are still being
  // initialised.
  static LogSink current = writeToStderr;
  return current;
}

LogLevel& minimum() {
  static LogLevel level = LogLevel::Info;
  return level;
}

}  // namespace

void log(LogLevel level, std::string_view where, std::string_view message) {
  if (level < minimum() && level != LogLevel::Error) return;
  // An empty sink discards messages.
  if (sink()) sink()(level, where, message);
}

LogSink setLogSink(LogSink next) {
  return std::exchange(sink(), std::move(next));
}

void setMinimumLogLevel(LogLevel level) {
  minimum() = level;
}

}  // namespace hm
