// The map family: the role's progress in every region it has entered, point by point, and
// the regions' own commands. A region is entered once its requirements are met; its points
// are laid out then, each random event point with an event of the region. The car's cell is
// saved, characters are talked to, exits lead to the next open region and boxes open once.
// The stage fights, the points' events and what walking meets are in the files of
// MapCommands.h.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "realm/commands/Bots.h"
#include "realm/commands/Families.h"
#include "realm/commands/MapCommands.h"
#include "realm/commands/MapPoints.h"
#include "realm/commands/MapProgress.h"
#include "realm/commands/Payout.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

// ---- Regions and points ----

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

Value regionRecord(CommandContext& context, int64_t catalog) {
  auto st = context.store.prepare(
      "SELECT complete, map_point, treasure_point FROM map_regions WHERE guid = ? AND catalog = ?");
  st.with(context.guid, catalog);
  if (!st.step()) return Value();
  const MapCatalogRow* row = context.content().tables().maps().region(static_cast<int>(catalog));
  return Value{{"catalog", catalog},
               {"complete", regionExplored(context, catalog) ? 1 : 0},
               {"name", row ? row->name : std::string()},
               {"item_list", pointsOf(context, catalog)},
               {"map_point", st.integer(1)},
               {"treasure_point", st.integer(2)}};
}

Outcome getList(CommandContext& context) {
  auto st = context.store.prepare("SELECT catalog FROM map_regions WHERE guid = ? ORDER BY rowid");
  st.with(context.guid);
  std::vector<int64_t> catalogs;
  while (st.step()) catalogs.push_back(st.integer(0));
  Value list = Value::list();
  for (int64_t catalog : catalogs) list.push(regionRecord(context, catalog));
  return Outcome::reply(Value{{"list", std::move(list)}});
}

// The points of a region first entered: dungeons closed, characters not yet met, and every
// random event point with one of the region's events.
void layOut(CommandContext& context, int64_t catalog) {
  const auto& maps = context.content().tables().maps();
  context.store.prepare("INSERT INTO map_regions (guid, catalog) VALUES (?, ?)")
      .with(context.guid, catalog)
      .run();
  const auto* events = catalog >= 1 && catalog <= static_cast<int64_t>(maps.randomEvents().size())
                           ? &maps.randomEvents()[static_cast<size_t>(catalog - 1)]
                           : nullptr;
  for (const MapPointRow& row : *maps.pointsOf(static_cast<int>(catalog))) {
    std::string data;
    if (row.type == MapObjectType::RandomEvent && events && !events->empty()) {
      data = std::to_string((*events)[static_cast<size_t>(context.random.between(
                                          0, static_cast<int64_t>(events->size()) - 1))]
                                .id);
    }
    context.store
        .prepare(
            "INSERT INTO map_points (guid, catalog, map_id, type, data) VALUES (?, ?, ?, ?, ?)")
        .with(context.guid, catalog, row.id, static_cast<int64_t>(row.type), data)
        .run();
  }
}

// The holder of a point of the region (castle or arena): one of the realm's players.
Value holder(CommandContext& context, int64_t catalog, const char* nameField) {
  const auto bots = Bots(context).ensure();
  const int64_t guid = bots[static_cast<size_t>(catalog) % bots.size()];
  Roles roles(context.store);
  return Value{{"playerguid", guid},
               {"head", roles.number(guid, "head")},
               {"frame", roles.number(guid, "frame")},
               {nameField, roles.text(guid, "char_name")}};
}

Outcome getInfo(CommandContext& context) {
  const int64_t catalog = context.request["catalog"].integer();
  const MapCatalogRow* row = context.content().tables().maps().region(static_cast<int>(catalog));
  if (!row || !context.content().tables().maps().pointsOf(static_cast<int>(catalog))) {
    return Outcome::refuse(Refusal::UnknownRegion);
  }
  if (!MapPoints(context).holds(catalog)) {
    if (!conditionMet(context, row->condition)) return Outcome::refuse(Refusal::RegionLocked);
    layOut(context, catalog);
  }
  Value reply{{"catalog", catalog}, {"info", regionRecord(context, catalog)}};
  for (const MapPointRow& point :
       *context.content().tables().maps().pointsOf(static_cast<int>(catalog))) {
    if (point.type == MapObjectType::Castle) reply.set("castle", holder(context, catalog, "name"));
    if (point.type == MapObjectType::Arena) {
      reply.set("arena", holder(context, catalog + 7, "player_name"));
    }
  }
  return Outcome::reply(std::move(reply));
}

Outcome update(CommandContext& context) {
  const int64_t catalog = context.request["catalog"].integer();
  if (!MapPoints(context).holds(catalog)) return Outcome::refuse(Refusal::UnknownRegion);
  // No cell (0) keeps the one saved: the player never restarts at the region's start for a
  // save that named none.
  const int64_t cell = context.request["way_point"].integer();
  if (cell > 0) {
    context.store.prepare("UPDATE map_regions SET map_point = ? WHERE guid = ? AND catalog = ?")
        .with(cell, context.guid, catalog)
        .run();
  }
  return Outcome::reply(Value{{"catalog", catalog}, {"way_point", std::max<int64_t>(0, cell)}});
}

Outcome dialogueNpc(CommandContext& context) {
  MapPoints points(context);
  const auto at = points.requested();
  if (!at || (at->type != MapPoints::BubbleNpc && at->type != MapPoints::StoryNpc &&
              at->type != MapPoints::PrestigeNpc)) {
    return Outcome::refuse(Refusal::UnknownPoint);
  }
  points.setOpen(*at, 1);
  return Outcome::reply(Value{{"catalog", at->catalog}, {"map_id", at->mapid}, {"open", 1}});
}

// An exit leads to the region its row names, once that region may be entered.
Outcome toEnd(CommandContext& context) {
  MapPoints points(context);
  const auto at = points.requested();
  if (!at || at->type != MapPoints::Exit || !at->row) return Outcome::refuse(Refusal::UnknownPoint);
  const int64_t next = toInteger(at->row->effect, 0);
  const MapCatalogRow* region = context.content().tables().maps().region(static_cast<int>(next));
  if (!region) return Outcome::refuse(Refusal::UnknownRegion);
  if (!conditionMet(context, at->row->condition) || !conditionMet(context, region->condition)) {
    return Outcome::refuse(Refusal::RegionLocked);
  }
  return Outcome::reply(Value{{"catalog", next}});
}

Outcome openBox(CommandContext& context) {
  MapPoints points(context);
  const auto at = points.requested();
  const MapRandomRow* event = at ? points.eventOf(*at) : nullptr;
  if (!at || at->type != MapPoints::RandomPoint || !event ||
      (event->type != MapPoints::EventBox && event->type != MapPoints::Box)) {
    return Outcome::refuse(Refusal::UnknownPoint);
  }
  if (at->open != 0) return Outcome::refuse(Refusal::NothingToClaim);
  points.setOpen(*at, 1);
  const int64_t level = points.regionLevel(at->catalog);
  Payout payout(context);
  payout.delta().addGold(MapPoints::kGoldPerLevel * level *
                         (event->type == MapPoints::Box ? 3 : 2));
  payout.delta().addItem(2001, 1 + level / 10);
  return payout.reply(
      Value{{"type", event->type}, {"catalog", at->catalog}, {"map_id", at->mapid}});
}

// The map shop's own purchases go through the shop; nothing is sold here.
Outcome buy(CommandContext&) {
  return Outcome::refuse(Refusal::NotForSale);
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
  setup.commands.addSignedIn({
      {"map.getList", getList},
      {"map.getInfo", getInfo},
      {"map.update", update},
      {"map.dialogue_npc", dialogueNpc},
      {"map.to_end", toEnd},
      {"map.open_box", openBox},
      {"map.buy", buy},
  });
  addMapStageCommands(setup);
  addMapEventCommands(setup);
  addMapEncounterCommands(setup);
}

}  // namespace hm::realm
