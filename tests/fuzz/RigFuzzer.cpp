// Feeds arbitrary text to the rig reader, at the scale the game reads rigs and at another:
// lengths are multiplied while reading, so both must hold without a fault.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/skeleton/SkeletonLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  auto rig = hm::SkeletonLoader::parse(json);
  if (!rig.ok()) return 0;
  auto scaled = hm::SkeletonLoader::parse(json, {.scale = 0.5f});
  if (!scaled.ok()) std::abort();  // the scale changes lengths, never whether a rig reads
  return 0;
}
