#pragma once
// The pieces of a TMX file, each read from its element: properties, tilesets, tile layers and
// object groups. TmxLoader puts them together; errors say which piece is wrong.
#include <string>

#include "base/Result.h"
#include "base/Value.h"
#include "engine/tilemap/TmxMap.h"

namespace pugi {
class xml_node;
}

namespace hm {

// The <properties> of an element as a record: ints and floats as numbers, bools as switches,
// class properties as nested records, everything else as text.
Value readProperties(const pugi::xml_node& owner);
// The element's offsetx / offsety in points, y up.
Vec2 readOffset(const pugi::xml_node& node);
// A <tileset> element; `file` is the resource its pictures are named beside.
Result<TmxTileset> readTileset(const pugi::xml_node& node, const std::string& file);
Result<TmxTileLayer> readTileLayer(const pugi::xml_node& node, const TmxMap& map);
Result<TmxObjectGroup> readObjectGroup(const pugi::xml_node& node, const TmxMap& map);

}  // namespace hm
