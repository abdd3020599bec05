#pragma once
// Where the analytics service delivers: one named operation with its fields. The desktop
// writes them to a local log; a test keeps them in memory.
#include <string_view>

#include "base/Value.h"

namespace hm {

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void record(std::string_view operation, const Value& fields) = 0;
};

}  // namespace hm
