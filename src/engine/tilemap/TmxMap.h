#pragma once
// A tile map as a map editor saves it (TMX, orthogonal), read into plain data: the grid size,
// the tilesets, the tile layers in drawing order and the object groups, each with its own
// properties. Nothing here touches SDL; TileMap draws it.
//
// Positions follow the engine's space: y grows upward from the map's bottom edge. An
// object's (x, y) is the bottom-left corner of its box, that is, the editor's y turned into
// map height − y − box height; a tile object (a picture placed as an object) is thus the
// bottom-left corner of its picture.
//
//   auto map = loadTmx("maps/3.tmx", paths);
//   if (!map) return logError("map", map.error());
//   const TmxTileLayer* walls = map->layer("wall1");
//   const Value& props = map->tileProperties(walls->gidAt(4, 7));
//   if (props.has("isMove")) blocked = true;
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Value.h"
#include "engine/Geometry.h"

namespace hm {

// A cell of a tile layer: the global tile id (0 for none) and its flips. The editor stores
// the flips in the top bits of the id; the loader splits them off.
struct TmxCell {
  uint32_t gid = 0;
  bool flipX = false;         // mirrored left to right
  bool flipY = false;         // mirrored top to bottom
  bool flipDiagonal = false;  // axes swapped first (with the others: quarter turns)
  constexpr bool operator==(const TmxCell&) const = default;

  static constexpr uint32_t kFlipX = 0x80000000u;
  static constexpr uint32_t kFlipY = 0x40000000u;
  static constexpr uint32_t kFlipDiagonal = 0x20000000u;
  static constexpr uint32_t kHexRotation = 0x10000000u;  // hexagonal maps only; ignored
  static TmxCell fromRaw(uint32_t raw);
};

// One picture of a tileset, where it lies in its image (in the image's pixels, y down).
struct TmxTile {
  Rect region;
  std::string image;  // the tile's own picture (image-collection tilesets), else empty
  Value properties = Value::record();
};

struct TmxTileset {
  uint32_t firstGid = 1;
  std::string name;
  std::string source;  // the .tsx resource it came from, or empty when embedded
  int tileWidth = 0;
  int tileHeight = 0;
  int spacing = 0;
  int margin = 0;
  int columns = 0;
  Vec2 tileOffset;     // in points, y up
  std::string image;   // resource name of the one picture, empty for image collections
  int imageWidth = 0;  // in the source's pixels, as the editor saw it
  int imageHeight = 0;
  std::vector<TmxTile> tiles;  // by local id: gid − firstGid

  // Whether the id names a picture of this set (image collections may leave gaps).
  bool owns(uint32_t gid) const {
    return gid >= firstGid && gid - firstGid < tiles.size() &&
           tiles[gid - firstGid].region.width > 0;
  }
};

struct TmxTileLayer {
  std::string name;
  int width = 0;
  int height = 0;
  float opacity = 1;
  bool visible = true;
  Vec2 offset;    // in points, y up
  int order = 0;  // place among the tile layers of the file, from 0 at the back
  Value properties = Value::record();
  std::vector<TmxCell> cells;  // row by row from the top, width × height

  // The cell in column x (from the left) and row y (from the top); an empty one outside.
  TmxCell cellAt(int x, int y) const;
  uint32_t gidAt(int x, int y) const { return cellAt(x, y).gid; }
};

enum class TmxShape { Rectangle, Ellipse, Point, Polygon, Polyline, Text, Tile };

struct TmxObject {
  int id = 0;
  std::string name;
  std::string type;  // the editor's class
  TmxShape shape = TmxShape::Rectangle;
  float x = 0;  // bottom-left corner, in points, y up from the map's bottom edge
  float y = 0;
  float width = 0;
  float height = 0;
  float rotation = 0;
  bool visible = true;
  TmxCell tile;              // for tile objects
  std::vector<Vec2> points;  // polygon and polyline, relative to (x, y), y up
  Value properties = Value::record();
};

struct TmxObjectGroup {
  std::string name;
  Vec2 offset;  // in points, y up
  bool visible = true;
  Value properties = Value::record();
  std::vector<TmxObject> objects;
};

class TmxMap {
 public:
  std::string file;  // the resource it was read from, for messages
  int width = 0;     // in cells
  int height = 0;
  int tileWidth = 0;  // in points
  int tileHeight = 0;
  Value properties = Value::record();
  std::vector<TmxTileset> tilesets;
  std::vector<TmxTileLayer> layers;  // in drawing order
  std::vector<TmxObjectGroup> objectGroups;

  const TmxTileLayer* layer(std::string_view name) const;
  const TmxObjectGroup* objectGroup(std::string_view name) const;
  // The tileset that holds a global tile id, or nullptr (also for 0).
  const TmxTileset* tilesetOf(uint32_t gid) const;
  // The properties the editor gave that tile; an empty record when none.
  const Value& tileProperties(uint32_t gid) const;
  Size sizeInPoints() const {
    return {static_cast<float>(width * tileWidth), static_cast<float>(height * tileHeight)};
  }
};

}  // namespace hm
