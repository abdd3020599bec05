// The map family: the role's progress in every region it has entered, point by point.
#include "realm/CommandContext.h"
#include "realm/commands/Families.h"

namespace hm::realm {

namespace {

Value pointsOf(CommandContext& context, int64_t catalog) {
  auto st = context.store.prepare(
      "SELECT map_id, type, star, open, data, data2 FROM map_points "
      "WHERE guid = ? AND catalog = ? ORDER BY map_id");
  st.with(context.guid, catalog);
  Value points = Value::list();
  while (st.step()) {
    points.push(Value{{"map_id", st.integer(0)},
                      {"catalog", catalog},
                      {"type", st.integer(1)},
                      {"star", st.text(2)},
                      {"open", st.integer(3)},
                      {"data", st.text(4)},
                      {"data2", st.text(5)}});
  }
  return points;
}

Outcome getList(CommandContext& context) {
  auto st = context.store.prepare(
      "SELECT catalog, complete, map_point, treasure_point FROM map_regions "
      "WHERE guid = ? ORDER BY catalog");
  st.with(context.guid);
  Value list = Value::list();
  while (st.step()) {
    const int64_t catalog = st.integer(0);
    list.push(Value{{"catalog", catalog},
                    {"complete", st.integer(1)},
                    {"item_list", pointsOf(context, catalog)},
                    {"map_point", st.integer(2)},
                    {"treasure_point", st.integer(3)}});
  }
  return Outcome::reply(Value{{"list", std::move(list)}});
}

}  // namespace

void addMapCommands(RealmSetup& setup) {
  setup.schema.push_back({"maps_1",
                          "CREATE TABLE map_regions ("
                          "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  catalog INTEGER NOT NULL,"
                          "  complete INTEGER NOT NULL DEFAULT 0,"
                          "  map_point INTEGER NOT NULL DEFAULT 0,"
                          "  treasure_point INTEGER NOT NULL DEFAULT 0,"
                          "  PRIMARY KEY (guid, catalog));"
                          "CREATE TABLE map_points ("
                          "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  catalog INTEGER NOT NULL,"
                          "  map_id INTEGER NOT NULL,"
                          "  type INTEGER NOT NULL,"
                          "  star TEXT NOT NULL DEFAULT '0',"
                          "  open INTEGER NOT NULL DEFAULT 0,"
                          "  data TEXT NOT NULL DEFAULT '',"
                          "  data2 TEXT NOT NULL DEFAULT '',"
                          "  PRIMARY KEY (guid, catalog, map_id));"});
  setup.commands.add({"map.getList", Server::Realm, Access::SignedIn, getList});
}

}  // namespace hm::realm
