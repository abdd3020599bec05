#pragma once
// The encodings a map editor writes a tile layer's data in: one element per tile, comma
// separated text, or base64 of little-endian 32-bit ids, raw or compressed with zlib or gzip.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace pugi {
class xml_node;
}

namespace hm {

// The raw ids (flip bits included) of a <data> element that must hold `count` tiles.
Result<std::vector<uint32_t>> decodeTileData(const pugi::xml_node& data, size_t count);

Result<std::string> decodeBase64(std::string_view text);
// Inflates zlib or gzip data (told apart by its header).
Result<std::string> inflateData(std::string_view compressed);

}  // namespace hm
