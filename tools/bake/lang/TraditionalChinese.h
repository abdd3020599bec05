#pragma once
// Simplified to traditional Chinese (Taiwan usage, with its phrasing) through OpenCC. One
// converter serves every job of the bake; conversions are serialised, since the library does
// not promise that one converter may be used from several threads at once.
#include <string>
#include <string_view>

#include "base/Result.h"
#include "base/Value.h"

namespace hm::bake {

class TraditionalChinese {
 public:
  // The shared converter, or the reason it cannot be made (OpenCC's data is missing).
  static Result<TraditionalChinese*> shared();

  std::string convert(std::string_view simplified);
  // Every text of the value converted; record keys, numbers and flags stay as they are.
  Value convertTexts(const Value& value);

  TraditionalChinese(const TraditionalChinese&) = delete;
  TraditionalChinese& operator=(const TraditionalChinese&) = delete;

 private:
  explicit TraditionalChinese(void* handle) : handle_(handle) {}
  void* handle_;
};

}  // namespace hm::bake
