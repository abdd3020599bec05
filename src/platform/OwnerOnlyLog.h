#pragma once
// An append-only log file that only its owner may read, one JSON record a line. The analytics
// and crash sinks write through it. A file grown past its bound is rotated once to ".1", so
// the logs of a long-lived install stay small.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "base/Value.h"

namespace hm {

class Clock;

struct OwnerOnlyLogOptions {
  std::filesystem::path file;
  const Clock* clock = nullptr;  // the system clock when none
  uint64_t maxBytes = 1 << 20;
};

class OwnerOnlyLog {
 public:
  explicit OwnerOnlyLog(OwnerOnlyLogOptions options);

  // Appends {"time": milliseconds, "kind": kind, ...fields}. False when it could not.
  bool append(std::string_view kind, const Value& fields);
  const std::filesystem::path& file() const { return options_.file; }

 private:
  OwnerOnlyLogOptions options_;
};

}  // namespace hm
