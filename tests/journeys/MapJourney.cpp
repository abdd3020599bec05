/*
 * Puts the role into a chosen state by writing the realm's store first and then the same values
 * into the role's own records, so both sides agree without signing in again. Reads of saved points
 * go to the store alone.
 */
#include "journeys/MapJourney.h"

namespace hm::test {

void MapJourney::exploreRegionOne() {
  const int64_t guid = role().getGUID();
  realm().transact([&](realm::CommandContext& context) {
    context.store
        .prepare(
            "UPDATE map_points SET star = '3', open = 1 WHERE guid = ? AND catalog = 1 AND "
            "type = 3")
        .with(guid)
        .run();
  });
  // Repeats the UPDATE's filter and values on the role's copy; change both together or the two
  // sides disagree.
  for (MapItemData& point : role().getMapByCatalog(1)->points()) {
    if (point.getType() == 3) {
      point.mutableRecord().set("star", "3");
      point.mutableRecord().set("open", 1);
    }
  }
}

void MapJourney::setSavedRole(const std::string& column, int64_t value) {
  const int64_t guid = role().getGUID();
  realm().transact([&](realm::CommandContext& context) {
    // A placeholder binds values, not identifiers, so the column name is joined into the SQL text.
    context.store.prepare("UPDATE roles SET " + column + " = ? WHERE guid = ?")
        .with(value, guid)
        .run();
  });
  role().mutableRecord().set(column, value);
}

std::string MapJourney::savedPoint(int catalog, int mapid, const std::string& column) {
  std::string value;
  const int64_t guid = role().getGUID();
  realm().transact([&](realm::CommandContext& context) {
    auto st = context.store.prepare("SELECT " + column +
                                    " FROM map_points WHERE guid = ? AND catalog = ? AND "
                                    "map_id = ?");
    st.with(guid, int64_t{catalog}, int64_t{mapid});
    // With no matching row the result stays empty, the same as a saved empty text.
    if (st.step()) value = st.text(0);
  });
  return value;
}

void MapJourney::settleCalls() {
  stepUntil([this] { return screen("LoadingView") == nullptr; }, 300, "the reply");
  settle();
}

}  // namespace hm::test
