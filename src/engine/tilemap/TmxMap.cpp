/*
 * Splits raw ids into tile and flips, and answers lookups over a loaded map, relying on tilesets
 * sorted by first id.
 */
#include "engine/tilemap/TmxMap.h"

namespace hm {

TmxCell TmxCell::fromRaw(uint32_t raw) {
  // 0x80000005 gives gid 5 with flipX set; the kHexRotation bit is cleared without being kept.
  return {raw & ~(kFlipX | kFlipY | kFlipDiagonal | kHexRotation), (raw & kFlipX) != 0,
          (raw & kFlipY) != 0, (raw & kFlipDiagonal) != 0};
}

TmxCell TmxTileLayer::cellAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  return cells[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

const TmxTileLayer* TmxMap::layer(std::string_view name) const {
  for (const TmxTileLayer& layer : layers) {
    if (layer.name == name) return &layer;
  }
  return nullptr;
}

const TmxObjectGroup* TmxMap::objectGroup(std::string_view name) const {
  for (const TmxObjectGroup& group : objectGroups) {
    if (group.name == name) return &group;
  }
  return nullptr;
}

const TmxTileset* TmxMap::tilesetOf(uint32_t gid) const {
  // Sorted by first id: the last set starting at or below the id holds it, if any does.
  for (auto it = tilesets.rbegin(); it != tilesets.rend(); ++it) {
    // No earlier set is tried: an id past the end of this one, or in a gap, belongs to none.
    if (it->firstGid <= gid) return it->owns(gid) ? &*it : nullptr;
  }
  return nullptr;
}

const Value& TmxMap::tileProperties(uint32_t gid) const {
  // Static, so the returned reference stays valid after the call.
  static const Value kNone = Value::record();
  const TmxTileset* set = tilesetOf(gid);
  if (!set) return kNone;
  // The index is in range because tilesetOf has already checked owns.
  return set->tiles[gid - set->firstGid].properties;
}

}  // namespace hm
