// Feeds arbitrary bytes to the AMF3 reader. Whatever it accepts must survive a round trip:
// writing the value and reading it back gives a value that writes the same bytes again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "net/Amf3Reader.h"
#include "net/Amf3Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const hm::DecodeLimits limits{.maxOutputBytes = size_t{32} << 20};
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  hm::Result<hm::Value> value = hm::decodeAmf3(input, limits);
  if (!value.ok()) return 0;
  const std::string once = hm::encodeAmf3(*value);
  hm::Result<hm::Value> again =
      hm::decodeAmf3(once, {.maxInputBytes = once.size(), .maxOutputBytes = size_t{64} << 20});
  if (!again.ok() || hm::encodeAmf3(*again) != once) std::abort();
  return 0;
}
