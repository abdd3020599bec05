#pragma once
// JSON to and from Value. The reader also takes keys and texts in single quotes, as some of
// our stored records are written that way.
#include <string>
#include <string_view>

#include "base/Result.h"
#include "base/Value.h"

namespace hm {

Result<Value> parseJson(std::string_view text);
// Compact JSON; `indent` > 0 pretty-prints. Bytes become text, dates their milliseconds.
std::string toJson(const Value& value, int indent = 0);

}  // namespace hm
