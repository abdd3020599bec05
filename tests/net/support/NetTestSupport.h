#pragma once
// Small helpers of the wire tests: bytes written as numbers, and Values printed readably in
// failure messages.
#include <initializer_list>
#include <ostream>
#include <string>

#include "base/Value.h"

namespace hm {

inline void PrintTo(const Value& value, std::ostream* out) {
  *out << describe(value);
}

namespace test {

inline std::string bytes(std::initializer_list<int> list) {
  std::string out;
  for (int b : list) out.push_back(static_cast<char>(b));
  return out;
}

}  // namespace test
}  // namespace hm
