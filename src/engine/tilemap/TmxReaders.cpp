/*
 * Turns the elements of a TMX document into plain structs, flipping the y of offsets, objects and
 * points from down to up on the way. Readers that can fail return a Result whose text names the
 * tileset or layer concerned. Missing elements and attributes mostly need no test of their own,
 * because a null pugixml handle yields the default it is asked with. readTileset checks the sizes
 * first and then hands a one-picture set to readGridImage, while readTileLayer and readObjectGroup
 * need a TmxMap whose dimensions are already filled in.
 */
#include "engine/tilemap/TmxReaders.h"

#include <charconv>
#include <cstdint>
#include <pugixml.hpp>

#include "base/Strings.h"
#include "engine/tilemap/TileData.h"
#include "engine/tilemap/TmxLoader.h"

namespace hm {
namespace {

// Bounds on what a tileset may claim, so that its arithmetic cannot overflow and a file
// cannot ask for more tiles than any picture could hold.
constexpr int kMaxPixels = 1 << 14;
// Caps the declared tilecount, the count worked out from a picture, and single tile ids. The last
// matters because a set without a shared picture grows its vector to the highest id it meets.
constexpr int kMaxTiles = 1 << 20;

// A class property recurses through readProperties, so nesting follows the document. The other
// types use the value attribute and fall back to the element's text when it is absent; a property
// without a type counts as a string.
Value readProperty(const pugi::xml_node& property) {
  const std::string_view type = property.attribute("type").as_string("string");
  if (type == "class") return readProperties(property);
  const pugi::xml_attribute attribute = property.attribute("value");
  // A text of several lines is kept as the element's content.
  const std::string text = attribute ? attribute.as_string() : property.text().get();
  if (type == "int" || type == "object") return Value(static_cast<long long>(toInteger(text)));
  if (type == "float") return Value(attribute.as_double(property.text().as_double()));
  // Any other text, "True" and an empty one included, reads as false.
  if (type == "bool") return Value(text == "true" || text == "1");
  return Value(text);
}

// Where the tile with a local id lies in a one-picture tileset.
Rect gridRegion(const TmxTileset& set, int id) {
  // Needs columns above zero, which readGridImage makes sure of before calling. With 3 columns,
  // margin 1, spacing 2 and 32-pixel tiles, id 4 is column 1, row 1, so its region starts at 1 +
  // 34 = 35 on both axes.
  const int64_t column = id % set.columns;
  const int64_t row = id / set.columns;
  return {static_cast<float>(set.margin + column * (set.tileWidth + set.spacing)),
          static_cast<float>(set.margin + row * (set.tileHeight + set.spacing)),
          static_cast<float>(set.tileWidth), static_cast<float>(set.tileHeight)};
}

// Relies on readTileset having bounded the tile size, spacing, margin and columns. Values given in
// the file win; only a missing columns or tilecount is worked out from the picture. Errors leave
// out the tileset's name, which the caller puts in front.
Status readGridImage(const pugi::xml_node& image, const std::string& file, TmxTileset& set,
                     int tileCount) {
  const std::string source = image.attribute("source").as_string();
  const auto name = resolveBeside(file, source);
  if (!name) return fail("the picture \"" + source + "\" lies outside the resources");
  set.image = *name;
  set.imageWidth = image.attribute("width").as_int(0);
  set.imageHeight = image.attribute("height").as_int(0);
  if (set.imageWidth < 0 || set.imageWidth > kMaxPixels || set.imageHeight < 0 ||
      set.imageHeight > kMaxPixels) {
    return fail("its picture's size is out of range");
  }
  // The sizes are bounded, so these sums fit; a tile and its spacing are at least a pixel.
  if (set.columns <= 0 && set.imageWidth > 0) {
    // The margin comes off both sides, and one spacing is added because the last tile needs none
    // after it: 102 pixels with margin 1, spacing 2 and 32-pixel tiles give (102 - 2 + 2) / 34 = 3
    // columns.
    set.columns = (set.imageWidth - 2 * set.margin + set.spacing) / (set.tileWidth + set.spacing);
  }
  if (tileCount <= 0 && set.columns > 0 && set.imageHeight > 0) {
    const int64_t rows =
        (set.imageHeight - 2 * set.margin + set.spacing) / (set.tileHeight + set.spacing);
    // The product is 64-bit because rows is. A count above the cap leaves tileCount at zero, so
    // the check below refuses the set.
    if (rows > 0 && set.columns * rows <= kMaxTiles)
      tileCount = static_cast<int>(set.columns * rows);
  }
  if (set.columns <= 0 || tileCount <= 0) {
    return fail("its picture has no size and it gives no columns and tilecount");
  }
  set.tiles.resize(static_cast<size_t>(tileCount));
  for (int id = 0; id < tileCount; ++id)
    set.tiles[static_cast<size_t>(id)].region = gridRegion(set, id);
  return {};
}

// A gid makes a tile object whatever child elements there are; with no marker at all the object is
// a rectangle.
TmxShape readShape(const pugi::xml_node& object) {
  if (object.attribute("gid")) return TmxShape::Tile;
  if (object.child("ellipse")) return TmxShape::Ellipse;
  if (object.child("point")) return TmxShape::Point;
  if (object.child("polygon")) return TmxShape::Polygon;
  if (object.child("polyline")) return TmxShape::Polyline;
  if (object.child("text")) return TmxShape::Text;
  return TmxShape::Rectangle;
}

// Text that does not begin with a number gives 0, since from_chars then leaves the value
// untouched.
float toFloat(std::string_view text) {
  float value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The text "0,0 32,16" becomes (0, 0) and (32, -16). A piece that is not two comma-separated parts
// is skipped and the rest are kept; an object with neither list has no points.
std::vector<Vec2> readPoints(const pugi::xml_node& object) {
  pugi::xml_node list = object.child("polygon");
  if (!list) list = object.child("polyline");
  std::vector<Vec2> points;
  for (const std::string& pair : splitWords(list.attribute("points").as_string())) {
    const auto xy = split(pair, ',');
    if (xy.size() != 2) continue;
    // Relative to the object, y turned upward.
    points.push_back({toFloat(xy[0]), -toFloat(xy[1])});
  }
  return points;
}

}  // namespace

// An element without a properties child gives an empty record, so callers need not look first.
Value readProperties(const pugi::xml_node& owner) {
  Value record = Value::record();
  for (const pugi::xml_node property : owner.child("properties").children("property")) {
    record.set(property.attribute("name").as_string(), readProperty(property));
  }
  return record;
}

Vec2 readOffset(const pugi::xml_node& node) {
  return {node.attribute("offsetx").as_float(0), -node.attribute("offsety").as_float(0)};
}

Result<TmxTileset> readTileset(const pugi::xml_node& node, const std::string& file) {
  TmxTileset set;
  set.name = node.attribute("name").as_string();
  const std::string where = "tileset \"" + set.name + "\": ";
  set.tileWidth = node.attribute("tilewidth").as_int(0);
  set.tileHeight = node.attribute("tileheight").as_int(0);
  set.spacing = node.attribute("spacing").as_int(0);
  set.margin = node.attribute("margin").as_int(0);
  set.columns = node.attribute("columns").as_int(0);
  // Tested before any picture is read, because readGridImage divides by the tile size plus the
  // spacing.
  if (set.tileWidth <= 0 || set.tileHeight <= 0) {
    return fail(where + "it needs a positive tilewidth and tileheight");
  }
  if (set.tileWidth > kMaxPixels || set.tileHeight > kMaxPixels || set.spacing < 0 ||
      set.spacing > kMaxPixels || set.margin < 0 || set.margin > kMaxPixels || set.columns < 0 ||
      set.columns > kMaxPixels) {
    return fail(where + "its tile sizes, spacing, margin or columns are out of range");
  }
  const pugi::xml_node offset = node.child("tileoffset");
  set.tileOffset = {offset.attribute("x").as_float(0), -offset.attribute("y").as_float(0)};
  const int tileCount = node.attribute("tilecount").as_int(0);
  if (tileCount < 0 || tileCount > kMaxTiles) return fail(where + "its tilecount is out of range");
  // A shared picture lays out the whole grid here. Without one, set.tiles stays empty and the loop
  // below fills it from the tile elements.
  if (const pugi::xml_node image = node.child("image")) {
    if (Status status = readGridImage(image, file, set, tileCount); !status) {
      return fail(where + status.error());
    }
  }
  for (const pugi::xml_node tile : node.children("tile")) {
    const int id = tile.attribute("id").as_int(-1);
    if (id < 0 || id >= kMaxTiles) return fail(where + "a tile has a bad id");
    // With a shared picture an id past the grid is an error. Otherwise the vector grows to fit: a
    // first id of 5 makes six entries, and 0 to 4 stay default unless their own elements follow.
    if (static_cast<size_t>(id) >= set.tiles.size()) {
      if (!set.image.empty())
        return fail(where + "tile " + std::to_string(id) + " lies past its end");
      set.tiles.resize(static_cast<size_t>(id) + 1);
    }
    // Taken after the resize, which may move the entries and would leave an earlier reference
    // dangling.
    TmxTile& entry = set.tiles[static_cast<size_t>(id)];
    entry.properties = readProperties(tile);
    // A tile's own picture counts only in a set without a shared one; elsewhere the grid region
    // stands.
    if (const pugi::xml_node image = tile.child("image"); image && set.image.empty()) {
      const std::string source = image.attribute("source").as_string();
      const auto name = resolveBeside(file, source);
      if (!name) {
        return fail(concat({where, "the picture \"", source, "\" lies outside the resources"}));
      }
      entry.image = *name;
      // A sub-rectangle of the picture when the editor gives one, else all of it.
      entry.region = {tile.attribute("x").as_float(0), tile.attribute("y").as_float(0),
                      tile.attribute("width").as_float(image.attribute("width").as_float(0)),
                      tile.attribute("height").as_float(image.attribute("height").as_float(0))};
      if (entry.region.width <= 0 || entry.region.height <= 0) {
        return fail(where + "the picture of tile " + std::to_string(id) + " has no size");
      }
    }
  }
  if (set.tiles.empty()) return fail(where + "it has no picture and no tiles");
  return set;
}

Result<TmxTileLayer> readTileLayer(const pugi::xml_node& node, const TmxMap& map) {
  TmxTileLayer layer;
  layer.name = node.attribute("name").as_string();
  // A layer that gives no size takes the map's. It may be smaller than the map but not larger.
  layer.width = node.attribute("width").as_int(map.width);
  layer.height = node.attribute("height").as_int(map.height);
  const std::string where = "layer \"" + layer.name + "\": ";
  if (layer.width <= 0 || layer.height <= 0 || layer.width > map.width ||
      layer.height > map.height) {
    return fail(where + "its size does not fit the map");
  }
  layer.properties = readProperties(node);
  const pugi::xml_node data = node.child("data");
  if (!data) return fail(where + "it has no data");
  // The cast comes first so that the cell count is multiplied as size_t, not int.
  auto ids = decodeTileData(data, static_cast<size_t>(layer.width) * layer.height);
  if (!ids) return fail(where + ids.error());
  layer.cells.reserve(ids->size());
  for (const uint32_t raw : *ids) layer.cells.push_back(TmxCell::fromRaw(raw));
  return layer;
}

Result<TmxObjectGroup> readObjectGroup(const pugi::xml_node& node, const TmxMap& map) {
  TmxObjectGroup group;
  group.name = node.attribute("name").as_string();
  group.properties = readProperties(node);
  const float mapHeight = static_cast<float>(map.height * map.tileHeight);
  for (const pugi::xml_node element : node.children("object")) {
    TmxObject object;
    object.id = element.attribute("id").as_int(0);
    object.name = element.attribute("name").as_string();
    // Older editors call the class "type".
    object.type = element.attribute("class").as_string(element.attribute("type").as_string());
    object.shape = readShape(element);
    object.x = element.attribute("x").as_float(0);
    object.width = element.attribute("width").as_float(0);
    object.height = element.attribute("height").as_float(0);
    // TMX measures down from the map's top to a rectangle's top edge, while y here runs up to its
    // bottom edge. In a map 320 high, a rectangle at y 64 with height 32 gets 320 - 64 - 32 = 224.
    object.y = mapHeight - element.attribute("y").as_float(0) - object.height;
    object.rotation = element.attribute("rotation").as_float(0);
    object.visible = element.attribute("visible").as_int(1) != 0;
    object.tile = TmxCell::fromRaw(element.attribute("gid").as_uint(0));
    object.points = readPoints(element);
    object.properties = readProperties(element);
    group.objects.push_back(std::move(object));
  }
  return group;
}

}  // namespace hm
