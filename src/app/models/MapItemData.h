#pragma once
// The player's progress on one point of a region map, as the server reports it: the point's
// id and type (a `MapObjectType`), its stars (a dungeon's 0 to 3, or an arena's ten stage stars
// as text), how far it is opened, and a type-specific `data`. The services change points in place.
#include <string>

#include "base/Value.h"
#include "tables/content/MapTables.h"

namespace hm {

struct GameData;

class MapItemData {
 public:
  // From a point record {map_id, catalog, type, star, open, data, data2}.
  explicit MapItemData(Value record);

  int getId() const { return id_; }
  int getCatalog() const { return record_["catalog"].toInt(); }
  int getType() const { return record_["type"].toInt(); }
  // As stored: a number, or the arena's text of ten numbers.
  const Value& getStar() const { return record_["star"]; }
  void setStar(Value star) { record_.set("star", std::move(star)); }
  // A dungeon's next stage (0 and 1 both the first); 1 once an NPC, shop or recruit is done.
  int getOpen() const { return record_["open"].toInt(); }
  const Value& getData() const { return record_["data"]; }
  // The point's `name` in `basic_maps`; empty without a row.
  std::string getName(const GameData& data) const;

  const Value& record() const { return record_; }
  Value& mutableRecord() { return record_; }

 private:
  Value record_;
  int id_ = 0;
};

}  // namespace hm
