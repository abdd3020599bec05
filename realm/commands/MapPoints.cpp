/*
 * Reads and updates one role's saved map rows and joins them to the content tables. A command
 * first gets a HeldPoint, a snapshot of a saved row with its table entry, and passes it back to
 * eventOf, setOpen or setData. The setters write to the store and leave the snapshot as it was, so
 * seeing the new state takes a fresh read. A region's level and backdrop are not saved but worked
 * out from the content tables.
 */
#include "realm/commands/MapPoints.h"

#include <vector>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/Outcome.h"
#include "realm/ResourceDelta.h"
#include "realm/Store.h"
#include "realm/commands/ActionPoints.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

constexpr int64_t kExpPerLevel = 12;
constexpr int64_t kHeroExpPerLevel = 25;

}  // namespace

bool MapPoints::holds(int64_t catalog) const {
  auto st = context_.store.prepare("SELECT 1 FROM map_regions WHERE guid = ? AND catalog = ?");
  st.with(context_.guid, catalog);
  return st.step();
}

// Empty when the role has no saved row for the point. The table row is a separate lookup, so
// callers that need it test the pointer as well.
std::optional<HeldPoint> MapPoints::point(int64_t catalog, int64_t mapid) const {
  auto st = context_.store.prepare(
      "SELECT type, open, star, data FROM map_points WHERE guid = ? AND catalog = ? AND map_id = "
      "?");
  st.with(context_.guid, catalog, mapid);
  if (!st.step()) return std::nullopt;
  return HeldPoint{
      catalog,
      mapid,
      st.integer(0),
      st.integer(1),
      st.text(2),
      st.text(3),
      context_.content().tables().maps().point(static_cast<int>(catalog), static_cast<int>(mapid))};
}

std::optional<HeldPoint> MapPoints::requested(const char* idField) const {
  return point(context_.request["catalog"].integer(), context_.request[idField].integer());
}

void MapPoints::setOpen(const HeldPoint& at, int64_t open) const {
  context_.store
      .prepare("UPDATE map_points SET open = ? WHERE guid = ? AND catalog = ? AND map_id = ?")
      .with(open, context_.guid, at.catalog, at.mapid)
      .run();
}

void MapPoints::setData(const HeldPoint& at, std::string_view data) const {
  context_.store
      .prepare("UPDATE map_points SET data = ? WHERE guid = ? AND catalog = ? AND map_id = ?")
      .with(std::string(data), context_.guid, at.catalog, at.mapid)
      .run();
}

// The point's data holds the event's id as text; text that is no number is looked up as 0.
const MapRandomRow* MapPoints::eventOf(const HeldPoint& at) const {
  return context_.content().tables().maps().randomEvent(static_cast<int>(at.catalog),
                                                        static_cast<int>(toInteger(at.data, 0)));
}

namespace {

// The first stage of a region's first dungeon, or nothing.
const DungeonLevelRow* firstStage(const MapTables& maps, int64_t catalog) {
  const auto* points = maps.pointsOf(static_cast<int>(catalog));
  if (points == nullptr) return nullptr;
  for (const MapPointRow& row : *points) {
    if (row.type != MapObjectType::Dungeon) continue;
    // A dungeon point whose first stage isn't in the tables is passed over, and the search goes on
    // to the next one.
    if (const auto* level = maps.dungeonLevel(static_cast<int>(toInteger(row.effect, 0)), 1)) {
      return level;
    }
  }
  return nullptr;
}

}  // namespace

// Without such a stage the level is 1, so pay that is multiplied by the level does not drop to
// nothing.
int MapPoints::regionLevel(int64_t catalog) const {
  const DungeonLevelRow* first = firstStage(context_.content().tables().maps(), catalog);
  return first != nullptr ? first->level : 1;
}

int MapPoints::regionBackground(int64_t catalog) const {
  const DungeonLevelRow* first = firstStage(context_.content().tables().maps(), catalog);
  return first != nullptr ? first->background : 1;
}

Value MapPoints::stagePays(std::string_view shownLoot, int64_t level) {
  std::vector<std::string> loot;
  for (const std::string& entry : split(shownLoot, ',')) {
    auto words = splitWords(entry);
    // At level 10 the loot "5 7" becomes "5 7 1,3 1 1500", with role_exp 120 and hero_exp 250.
    // Entries of any other length than two or three words are dropped, so an empty loot text
    // leaves just the gold.
    if (words.size() == 2) words.push_back("1");
    if (words.size() == 3) loot.push_back(join(words, " "));
  }
  loot.push_back("3 1 " + std::to_string(kGoldPerLevel * level));
  return Value{{"loots", join(loot, ",")},
               {"role_exp", kExpPerLevel * level},
               {"hero_exp", kHeroExpPerLevel * level}};
}

// An empty result means the points were spent; a value is the reason they were not.
std::optional<Refusal> MapPoints::spendActionPoints(int64_t points, ResourceDelta& delta) const {
  if (!ActionPoints(context_).spend(points, delta)) return Refusal::NotEnoughActionPoints;
  return std::nullopt;
}

}  // namespace hm::realm
