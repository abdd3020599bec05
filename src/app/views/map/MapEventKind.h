#pragma once
// The codes of what the road holds: what a random event point offers, by the `type` of its
// event row, and what a random encounter met on the way brings, by the realm's `type`.
//
//   if (eventKind(*row) == MapEventKind::Battle) map_->requestStop();
#include "tables/content/MapTables.h"

namespace hm {

enum class MapEventKind {
  Battle = 1,  // a creature that stops the car and is fought
  Box = 2,
  Mine = 3,
  Gold = 4,         // a gold dig
  InstantBox = 99,  // a box that opens as the car arrives
};

enum class MapEncounter {
  Battle = 1,
  Mine = 2,
  Gold = 3,
  Wanderer = 4,  // a wandering fighter the player may take on
};

inline MapEventKind eventKind(const MapRandomRow& row) {
  return static_cast<MapEventKind>(row.type);
}

}  // namespace hm
