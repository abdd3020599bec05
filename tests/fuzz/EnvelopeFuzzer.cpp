// Feeds arbitrary bytes to the remoting packet reader. Whatever it accepts must survive a
// round trip: the packet written and read back writes the same bytes again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "net/AmfPacket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const hm::DecodeLimits limits{.maxOutputBytes = size_t{32} << 20};
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  hm::Result<hm::AmfPacket> packet = hm::decodeAmfPacket(input, limits);
  if (!packet.ok()) return 0;
  (void)hm::findAnswer(*packet, "/1");
  for (const hm::AmfMessage& message : packet->messages) (void)hm::firstArgument(message);
  const std::string once = hm::encodeAmfPacket(*packet);
  hm::Result<hm::AmfPacket> again =
      hm::decodeAmfPacket(once, {.maxInputBytes = once.size(), .maxOutputBytes = size_t{64} << 20});
  if (!again.ok() || hm::encodeAmfPacket(*again) != once) std::abort();
  return 0;
}
