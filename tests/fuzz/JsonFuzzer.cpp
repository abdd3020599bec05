// Feeds arbitrary text to the JSON reader, single-quoted strings included. Whatever it
// accepts must survive a round trip: written and read back, it writes the same text again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  hm::Result<hm::Value> value = hm::parseJson(input);
  if (!value.ok()) return 0;
  const std::string once = hm::toJson(*value);
  hm::Result<hm::Value> again = hm::parseJson(once);
  if (!again.ok() || hm::toJson(*again) != once) std::abort();
  return 0;
}
