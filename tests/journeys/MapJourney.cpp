#include "journeys/MapJourney.h"

#include "app/proxys/inventory/ItemProxy.h"
#include "base/Lifetime.h"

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
  for (MapItemData& point : role().getMapByCatalog(1)->points()) {
    if (point.getType() == 3) {
      point.mutableRecord().set("star", "3");
      point.mutableRecord().set("open", 1);
    }
  }
}

void MapJourney::giveItem(int itemId, int64_t amount) {
  const int64_t guid = role().getGUID();
  realm().transact([&](realm::CommandContext& context) {
    context.store.prepare("DELETE FROM items WHERE guid = ? AND item_id = ?")
        .with(guid, int64_t{itemId})
        .run();
    context.store.prepare("INSERT INTO items (guid, item_id, amount) VALUES (?, ?, ?)")
        .with(guid, int64_t{itemId}, amount)
        .run();
  });
  bool loaded = false;
  Lifetime listening;
  auto proxy = app().createProxy<ItemProxy>();
  proxy->events().on<ItemGetListSuccess>(listening,
                                         [&loaded](const ItemGetListSuccess&) { loaded = true; });
  proxy->init();
  stepUntil([&loaded] { return loaded; }, 300, "the items loaded");
}

int64_t MapJourney::savedItem(int itemId) {
  int64_t amount = 0;
  const int64_t guid = role().getGUID();
  realm().transact([&](realm::CommandContext& context) {
    auto st = context.store.prepare("SELECT amount FROM items WHERE guid = ? AND item_id = ?");
    st.with(guid, int64_t{itemId});
    if (st.step()) amount = st.integer(0);
  });
  return amount;
}

int64_t MapJourney::savedRole(const std::string& column) {
  int64_t value = -1;
  const int64_t guid = role().getGUID();
  realm().transact([&](realm::CommandContext& context) {
    auto st = context.store.prepare("SELECT " + column + " FROM roles WHERE guid = ?");
    st.with(guid);
    if (st.step()) value = st.integer(0);
  });
  return value;
}

void MapJourney::setSavedRole(const std::string& column, int64_t value) {
  const int64_t guid = role().getGUID();
  realm().transact([&](realm::CommandContext& context) {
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
    if (st.step()) value = st.text(0);
  });
  return value;
}

void MapJourney::settleCalls() {
  stepUntil([this] { return screen("LoadingView") == nullptr; }, 300, "the reply");
  settle();
}

}  // namespace hm::test
