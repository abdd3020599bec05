// Feeds arbitrary text to the TMX reader as a map file. The one tileset it may name is the
// same bytes again, so the tileset reader is fuzzed by the same input; any other name finds
// nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/tilemap/TmxLoader.h"
#include "engine/tilemap/TmxMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const hm::TmxLoader loader([&text](const std::string& name) -> std::optional<std::string> {
    if (name == "maps/set.tsx") return text;
    return std::nullopt;
  });
  hm::Result<hm::TmxMap> map = loader.parse(text, "maps/fuzz.tmx");
  (void)map;
  return 0;
}
