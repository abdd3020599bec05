/*
 * Reads a map resource through the Reader, parses its XML and fills a TmxMap, stopping at the
 * first error. readMap sets the order: the size is checked first, then the tilesets are read and
 * sorted, then readLayers walks the layer tree, and checkIds compares the cells with the tilesets
 * at the end. External tilesets come through the same Reader, under names worked out by
 * resolveBeside. Errors from readMap and below carry no map name; parse puts it in front once.
 */
#include "engine/tilemap/TmxLoader.h"

#include <algorithm>
#include <pugixml.hpp>

#include "base/SearchPaths.h"
#include "base/Strings.h"
#include "engine/tilemap/TileData.h"
#include "engine/tilemap/TmxReaders.h"

namespace hm {
namespace {

// 4096 by 4096 cells just fit; one more column does not.
constexpr int64_t kMaxCells = 1 << 24;
constexpr int64_t kMaxExtent = 1 << 28;  // pixels across or down

int lineOf(std::string_view text, ptrdiff_t offset) {
  const auto end = text.begin() + std::clamp<ptrdiff_t>(offset, 0, std::ssize(text));
  return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

Result<pugi::xml_document> parseXml(std::string_view text) {
  pugi::xml_document doc;
  // load_buffer parses a copy, so the document stays valid after `text` is gone.
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    return fail("line " + std::to_string(lineOf(text, parsed.offset)) + ": not well-formed XML (" +
                parsed.description() + ")");
  }
  return doc;
}

}  // namespace

std::optional<std::string> resolveBeside(std::string_view file, std::string_view relative) {
  if (relative.empty() || relative.front() == '/' || relative.find(':') != std::string_view::npos)
    return std::nullopt;
  std::vector<std::string> parts = split(file, '/');
  if (!parts.empty()) parts.pop_back();  // the file's own name
  for (const std::string& part : split(relative, '/')) {
    if (part.empty() || part == ".") continue;
    // Beside "maps/3.tmx", "../../a.png" takes "maps" off and then finds nothing left to take, so
    // it is refused.
    if (part == "..") {
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
    } else {
      parts.push_back(part);
    }
  }
  if (parts.empty()) return std::nullopt;
  return join(parts, "/");
}

TmxLoader TmxLoader::overPaths(const SearchPaths& paths) {
  // `paths` is captured by reference, so the SearchPaths must outlive the loader and its copies.
  return TmxLoader([&paths](const std::string& name) -> std::optional<std::string> {
    const auto path = paths.resolve(name);
    return path ? readFile(*path) : std::nullopt;
  });
}

Result<TmxMap> TmxLoader::load(std::string_view resourceName) const {
  const std::string file(resourceName);
  const auto text = read_(file);
  if (!text) return fail(file + ": no such tile map");
  return parse(*text, file);
}

Result<TmxMap> TmxLoader::parse(std::string_view text, std::string_view file) const {
  TmxMap map;
  map.file = std::string(file);
  auto doc = parseXml(text);
  if (!doc) return fail(map.file + ": " + doc.error());
  const pugi::xml_node root = doc->child("map");
  if (!root) return fail(map.file + ": not a tile map (no <map> element)");
  if (Status status = readMap(root, map); !status) return fail(map.file + ": " + status.error());
  return map;
}

Status TmxLoader::readMap(const pugi::xml_node& root, TmxMap& map) const {
  const std::string orientation = root.attribute("orientation").as_string("orthogonal");
  if (orientation != "orthogonal") {
    return fail("the orientation \"" + orientation + "\" is not supported, only orthogonal");
  }
  if (root.attribute("infinite").as_int(0) != 0) {
    return fail("infinite maps are not supported; save it with a fixed size");
  }
  // A missing attribute reads as 0 and is refused with the non-positive ones below.
  map.width = root.attribute("width").as_int(0);
  map.height = root.attribute("height").as_int(0);
  map.tileWidth = root.attribute("tilewidth").as_int(0);
  map.tileHeight = root.attribute("tileheight").as_int(0);
  if (map.width <= 0 || map.height <= 0 || map.tileWidth <= 0 || map.tileHeight <= 0) {
    return fail("the map needs a positive width, height, tilewidth and tileheight");
  }
  // Widened before multiplying, as two large ints could overflow. 5000 by 4000 is 20,000,000
  // cells, over the 16,777,216 allowed.
  if (static_cast<int64_t>(map.width) * map.height > kMaxCells) return fail("the map is too large");
  // Its size in pixels is worked out in int: a huge tile would overflow it.
  if (static_cast<int64_t>(map.width) * map.tileWidth > kMaxExtent ||
      static_cast<int64_t>(map.height) * map.tileHeight > kMaxExtent) {
    return fail("the map's tiles are too large");
  }
  map.properties = readProperties(root);
  for (const pugi::xml_node tileset : root.children("tileset")) {
    if (Status status = readTilesetRef(tileset, map.file, map); !status) return status;
  }
  // tilesetOf searches from the back and needs ascending first ids, so this must come before
  // checkIds; TileMap's atlases later follow the same order.
  std::sort(map.tilesets.begin(), map.tilesets.end(),
            [](const TmxTileset& a, const TmxTileset& b) { return a.firstGid < b.firstGid; });
  if (Status status = readLayers(root, {}, 1, true, map); !status) return status;
  return checkIds(map);
}

Status TmxLoader::readTilesetRef(const pugi::xml_node& node, const std::string& file,
                                 TmxMap& map) const {
  const uint32_t firstGid = node.attribute("firstgid").as_uint(0);
  // Id 0 means an empty cell, so no set can begin there.
  if (firstGid == 0) return fail("a tileset has no firstgid");
  const std::string source = node.attribute("source").as_string();
  if (source.empty()) {
    auto tileset = readTileset(node, file);
    if (!tileset) return fail(tileset.error());
    tileset->firstGid = firstGid;
    map.tilesets.push_back(std::move(*tileset));
    return {};
  }
  const auto name = resolveBeside(file, source);
  if (!name) return fail("the tileset \"" + source + "\" lies outside the resources");
  const auto text = read_(*name);
  if (!text) return fail("the tileset \"" + *name + "\" is missing");
  auto doc = parseXml(*text);
  if (!doc) return fail(*name + ": " + doc.error());
  const pugi::xml_node root = doc->child("tileset");
  if (!root) return fail(*name + ": not a tileset (no <tileset> element)");
  // The set's own name is passed as its base, not the map's, since the two may lie in different
  // folders.
  auto tileset = readTileset(root, *name);
  if (!tileset) return fail(*name + ": " + tileset.error());
  // The first id comes from the map's reference, not from the tileset file, which has no say in
  // how a map numbers its sets.
  tileset->firstGid = firstGid;
  tileset->source = *name;
  map.tilesets.push_back(std::move(*tileset));
  return {};
}

Status TmxLoader::readLayers(const pugi::xml_node& parent, Vec2 offset, float opacity, bool visible,
                             TmxMap& map) const {
  for (const pugi::xml_node node : parent.children()) {
    const std::string_view kind = node.name();
    // Groups are flattened on the way down: offsets add up, opacities multiply, and a hidden
    // parent hides what lies below it. A 0.5 layer in a 0.5 group ends at 0.25.
    const Vec2 own = offset + readOffset(node);
    const float alpha = opacity * node.attribute("opacity").as_float(1);
    const bool shown = visible && node.attribute("visible").as_int(1) != 0;
    if (kind == "layer") {
      auto layer = readTileLayer(node, map);
      if (!layer) return fail(layer.error());
      layer->offset = own;
      layer->opacity = alpha;
      layer->visible = shown;
      // The count before the push, so order starts at 0 and runs on through nested groups instead
      // of starting over in each.
      layer->order = static_cast<int>(map.layers.size());
      map.layers.push_back(std::move(*layer));
    } else if (kind == "objectgroup") {
      auto group = readObjectGroup(node, map);
      if (!group) return fail(group.error());
      group->offset = own;
      group->visible = shown;
      map.objectGroups.push_back(std::move(*group));
    } else if (kind == "group") {
      if (Status status = readLayers(node, own, alpha, shown, map); !status) return status;
    }
  }
  return {};
}

Status TmxLoader::checkIds(const TmxMap& map) const {
  for (const TmxTileLayer& layer : map.layers) {
    for (size_t i = 0; i < layer.cells.size(); ++i) {
      const uint32_t gid = layer.cells[i].gid;
      // A gap in an image collection counts as missing too, since tilesetOf then gives nullptr.
      if (gid == 0 || map.tilesetOf(gid)) continue;
      // Cells lie row by row: with width 10, i = 23 is column 3, row 2, both counted from 0.
      const int x = static_cast<int>(i % static_cast<size_t>(layer.width));
      const int y = static_cast<int>(i / static_cast<size_t>(layer.width));
      return fail("layer \"" + layer.name + "\": the tile at column " + std::to_string(x) +
                  ", row " + std::to_string(y) + " has the id " + std::to_string(gid) +
                  " that no tileset holds");
    }
  }
  return {};
}

}  // namespace hm
