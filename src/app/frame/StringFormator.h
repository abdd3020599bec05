#pragma once
// Fills the numbered placeholders of data texts: "{1}", "{2}" … take the values given, in
// order. Rename costs, skill and fate descriptions are written this way.
//
//   StringFormator::format("{1}/{2}/{1}", {5, 7})  // "5/7/5"
#include <string>
#include <string_view>
#include <vector>

#include "base/Value.h"

namespace hm {

class StringFormator {
 public:
  // Every "{k}" becomes the text of value k (from 1). An Absent value is skipped, so its
  // placeholder stays as written.
  static std::string format(std::string_view tmpl, const std::vector<Value>& values);
};

}  // namespace hm
