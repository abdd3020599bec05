// The map family: the role's progress in every region it has entered, point by point, and
// what happens on the map. A region is entered once its requirements are met; its points are
// laid out then, each random event point with an event of the region. Characters are talked
// to, exits lead to the next open region, boxes open, mines are cut and gold dug for a price,
// stages start their fights (their ends are the battle family's), cleared dungeons are swept,
// walking brings chance encounters, and the treasure hunt digs for the region's hidden chest.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "realm/commands/ActionPoints.h"
#include "realm/commands/BattleFights.h"
#include "realm/commands/Bots.h"
#include "realm/commands/CombatData.h"
#include "realm/commands/Families.h"
#include "realm/commands/MapProgress.h"
#include "realm/commands/Payout.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

enum PointType : int64_t {
  Exit = 1,
  Dungeon = 3,
  RandomPoint = 4,
  BubbleNpc = 5,
  Castle = 8,
  PrestigeNpc = 10,
  StoryNpc = 11,
  Recruit = 12,
  Box = 99
};
// What a random event point holds (`type` of `basic_maps_random`).
enum EventType : int64_t { EventBattle = 1, EventBox = 2, EventMine = 3, EventGold = 4 };
// What walking meets ("map.random_event").
enum Encounter : int64_t { MeetBattle = 1, MeetMine = 2, MeetGold = 3, MeetWanderer = 4 };

constexpr int kSweepStars = 3;
constexpr int64_t kExpPerLevel = 12;
constexpr int64_t kHeroExpPerLevel = 25;
constexpr int64_t kGoldPerLevel = 150;
constexpr int kRandomCars = 5;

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

bool holds(CommandContext& context, int64_t catalog) {
  auto st = context.store.prepare("SELECT 1 FROM map_regions WHERE guid = ? AND catalog = ?");
  st.with(context.guid, catalog);
  return st.step();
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
  if (!holds(context, catalog)) {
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
  if (!holds(context, catalog)) return Outcome::refuse(Refusal::UnknownRegion);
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

struct Point {
  int64_t catalog = 0;
  int64_t mapid = 0;
  int64_t type = 0;
  int64_t open = 0;
  std::string star;
  std::string data;
  const MapPointRow* row = nullptr;
};

// A point of a held region, or nothing.
std::optional<Point> point(CommandContext& context, int64_t catalog, int64_t mapid) {
  auto st = context.store.prepare(
      "SELECT type, open, star, data FROM map_points WHERE guid = ? AND catalog = ? AND map_id = "
      "?");
  st.with(context.guid, catalog, mapid);
  if (!st.step()) return std::nullopt;
  return Point{
      catalog,
      mapid,
      st.integer(0),
      st.integer(1),
      st.text(2),
      st.text(3),
      context.content().tables().maps().point(static_cast<int>(catalog), static_cast<int>(mapid))};
}

std::optional<Point> requestedPoint(CommandContext& context, const char* idField = "mapid") {
  return point(context, context.request["catalog"].integer(), context.request[idField].integer());
}

void setOpen(CommandContext& context, const Point& at, int64_t open) {
  context.store
      .prepare("UPDATE map_points SET open = ? WHERE guid = ? AND catalog = ? AND map_id = ?")
      .with(open, context.guid, at.catalog, at.mapid)
      .run();
}

Outcome dialogueNpc(CommandContext& context) {
  const auto at = requestedPoint(context);
  if (!at || (at->type != BubbleNpc && at->type != StoryNpc && at->type != PrestigeNpc)) {
    return Outcome::refuse(Refusal::UnknownPoint);
  }
  setOpen(context, *at, 1);
  return Outcome::reply(Value{{"catalog", at->catalog}, {"map_id", at->mapid}, {"open", 1}});
}

// An exit leads to the region its row names, once that region may be entered.
Outcome toEnd(CommandContext& context) {
  const auto at = requestedPoint(context);
  if (!at || at->type != Exit || !at->row) return Outcome::refuse(Refusal::UnknownPoint);
  const int64_t next = toInteger(at->row->effect, 0);
  const MapCatalogRow* region = context.content().tables().maps().region(static_cast<int>(next));
  if (!region) return Outcome::refuse(Refusal::UnknownRegion);
  if (!conditionMet(context, at->row->condition) || !conditionMet(context, region->condition)) {
    return Outcome::refuse(Refusal::RegionLocked);
  }
  return Outcome::reply(Value{{"catalog", next}});
}

// The level of a region's fights: its first dungeon's.
int regionLevel(CommandContext& context, int64_t catalog) {
  const auto& maps = context.content().tables().maps();
  for (const MapPointRow& row : *maps.pointsOf(static_cast<int>(catalog))) {
    if (row.type != MapObjectType::Dungeon) continue;
    if (const auto* level = maps.dungeonLevel(static_cast<int>(toInteger(row.effect, 0)), 1)) {
      return level->level;
    }
  }
  return 1;
}

// The random event a point holds, of the point's own region.
const MapRandomRow* eventOf(CommandContext& context, const Point& at) {
  return context.content().tables().maps().randomEvent(static_cast<int>(at.catalog),
                                                       static_cast<int>(toInteger(at.data, 0)));
}

Outcome openBox(CommandContext& context) {
  const auto at = requestedPoint(context);
  const MapRandomRow* event = at ? eventOf(context, *at) : nullptr;
  if (!at || at->type != RandomPoint || !event || (event->type != EventBox && event->type != Box)) {
    return Outcome::refuse(Refusal::UnknownPoint);
  }
  if (at->open != 0) return Outcome::refuse(Refusal::NothingToClaim);
  setOpen(context, *at, 1);
  const int64_t level = regionLevel(context, at->catalog);
  Payout payout(context);
  payout.delta().addGold(kGoldPerLevel * level * (event->type == Box ? 3 : 2));
  payout.delta().addItem(2001, 1 + level / 10);
  Value reply{{"type", event->type}, {"catalog", at->catalog}, {"map_id", at->mapid}};
  payout.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

// ---- Stage fights ----

// What a won stage pays: its loot (entries named without a count bring one), gold, and team
// and hero experience by its level.
Value stagePays(std::string_view shownLoot, int64_t level) {
  std::vector<std::string> loot;
  for (const std::string& entry : split(shownLoot, ',')) {
    auto words = splitWords(entry);
    if (words.size() == 2) words.push_back("1");
    if (words.size() == 3) loot.push_back(join(words, " "));
  }
  loot.push_back("3 1 " + std::to_string(kGoldPerLevel * level));
  return Value{{"loots", join(loot, ",")},
               {"role_exp", kExpPerLevel * level},
               {"hero_exp", kHeroExpPerLevel * level}};
}

std::optional<Refusal> spendActionPoints(CommandContext& context, int64_t points,
                                         ResourceDelta& delta) {
  if (!ActionPoints(context).spend(points, delta)) return Refusal::NotEnoughActionPoints;
  return std::nullopt;
}

Outcome fight(CommandContext& context, FightKind kind, const Point& at, Value combat,
              ResourceDelta& delta) {
  BattleFights(context).begin(kind, pointKey(at.catalog, at.mapid), combat);
  Value reply = std::move(combat);
  delta.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

Outcome dungeonsStart(CommandContext& context) {
  const auto at = requestedPoint(context);
  if (!at || at->type != Dungeon || !at->row) return Outcome::refuse(Refusal::UnknownPoint);
  const int group = static_cast<int>(toInteger(at->row->effect, 0));
  const auto* stages = context.content().tables().maps().dungeon(group);
  if (!stages || stages->empty()) return Outcome::refuse(Refusal::UnknownPoint);
  const int count = static_cast<int>(stages->size());
  const int stage = std::clamp(static_cast<int>(at->open), 1, count);
  const DungeonLevelRow& level = (*stages)[static_cast<size_t>(stage - 1)];
  ResourceDelta delta(context);
  if (auto refused = spendActionPoints(context, level.action_point, delta)) {
    return Outcome::refuse(*refused);
  }
  CombatData combat(context);
  Value pays = stagePays(level.show_loots, level.level);
  pays.set("ceng", stage);
  pays.set("instance_id", group);
  Value record =
      combat.record(combat.playerLine(), combat.enemyWaves(level.show_npc, level.level), pays);
  return fight(context, FightKind::MapDungeon, *at, std::move(record), delta);
}

// A character that fights, or a random event point's battle: three of the region's creatures.
Outcome npcStart(CommandContext& context) {
  const auto at = requestedPoint(context);
  if (!at) return Outcome::refuse(Refusal::UnknownPoint);
  const MapRandomRow* event = at->type == RandomPoint ? eventOf(context, *at) : nullptr;
  const bool npc = at->type == BubbleNpc || at->type == StoryNpc;
  if (!npc && !(event && event->type == EventBattle)) return Outcome::refuse(Refusal::UnknownPoint);
  if (event && at->open != 0) return Outcome::refuse(Refusal::NothingToClaim);
  const int level = regionLevel(context, at->catalog);
  ResourceDelta delta(context);
  if (auto refused = spendActionPoints(context, 6, delta)) return Outcome::refuse(*refused);
  CombatData combat(context);
  const int first = static_cast<int>(at->catalog * 54 + at->mapid % 3 * 6);
  const std::string enemies =
      std::to_string(first) + " " + std::to_string(first + 6) + " " + std::to_string(first + 12);
  Value record =
      combat.record(combat.playerLine(), combat.enemyWaves(enemies, level), stagePays("", level));
  return fight(context, FightKind::MapNpc, *at, std::move(record), delta);
}

// A recruit point's battle: the recruit's hero with two of the region's creatures.
Outcome recruitStart(CommandContext& context) {
  const auto at = requestedPoint(context);
  if (!at || at->type != Recruit || !at->row) return Outcome::refuse(Refusal::UnknownPoint);
  if (at->open != 0) return Outcome::refuse(Refusal::NothingToClaim);
  const int level = std::max(at->row->level, regionLevel(context, at->catalog));
  ResourceDelta delta(context);
  if (auto refused = spendActionPoints(context, 6, delta)) return Outcome::refuse(*refused);
  CombatData combat(context);
  const int first = static_cast<int>(at->catalog * 54 + 18);
  Value record = combat.record(
      combat.playerLine(),
      combat.enemyWaves(std::to_string(first) + " " + std::to_string(first + 6), level),
      stagePays("", level));
  return fight(context, FightKind::MapRecruit, *at, std::move(record), delta);
}

// Passes of a dungeon won with three stars, without a fight; each pass pays its last stage.
Outcome sweepDungeons(CommandContext& context) {
  const auto at = requestedPoint(context);
  const int64_t times = context.request["times"].integer();
  if (!at || at->type != Dungeon || !at->row || times < 1) {
    return Outcome::refuse(Refusal::UnknownPoint);
  }
  if (toInteger(at->star, 0) < kSweepStars) return Outcome::refuse(Refusal::NotSweepable);
  const auto* stages =
      context.content().tables().maps().dungeon(static_cast<int>(toInteger(at->row->effect, 0)));
  if (!stages || stages->empty()) return Outcome::refuse(Refusal::UnknownPoint);
  const DungeonLevelRow& last = stages->back();
  Payout total(context);
  if (auto refused = spendActionPoints(context, last.action_point * times, total.delta())) {
    return Outcome::refuse(*refused);
  }
  const Value pays = stagePays(last.show_loots, last.level);
  Value passes = Value::list();
  for (int64_t i = 0; i < times; ++i) {
    total.pay(pays["loots"].text(), 1, "sweep");
    passes.push(Value{{"add_exp", pays["role_exp"]}, {"inc_gold", kGoldPerLevel * last.level}});
  }
  total.addTeamExp(pays["role_exp"].integer() * times);
  Value reply{{"catalog", at->catalog}, {"map_id", at->mapid}, {"loot_list", std::move(passes)}};
  total.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

// ---- Mines, gold digs and the recruit's prestige ----

// A mine's cut i costs i times the mine's price and brings its first i + 1 rewards.
Outcome cutMine(CommandContext& context, const RandomMineralRow& mine, int64_t sort, Value reply) {
  if (sort < 1 || sort > 3) return Outcome::refuse(Refusal::UnknownPoint);
  Payout payout(context);
  const int64_t price = mine.cost * sort;
  const bool paid = mine.type == 1 ? payout.delta().spendStone(price, "mine")
                                   : payout.delta().spendGold(price * 100);
  if (!paid)
    return Outcome::refuse(mine.type == 1 ? Refusal::NotEnoughStone : Refusal::NotEnoughGold);
  for (int64_t i = 0; i <= sort && i < 4; ++i) payout.pay(mine.reward[static_cast<size_t>(i)]);
  reply.set("sort", sort);
  payout.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

// A gold dig's choice i pays its price; the free first choice may find nothing.
Outcome dig(CommandContext& context, const RandomTreasureRow& treasure, int64_t sort, int level,
            Value reply) {
  if (sort < 1 || sort > 3) return Outcome::refuse(Refusal::UnknownPoint);
  const auto price = parseRewards(treasure.cost[static_cast<size_t>(sort - 1)]);
  Payout payout(context);
  if (!price.empty() && price.front().amount > 0) {
    const bool gold = price.front().id == 1;
    const bool paid = gold ? payout.delta().spendGold(price.front().amount)
                           : payout.delta().spendStone(price.front().amount, "gold_dig");
    if (!paid) return Outcome::refuse(gold ? Refusal::NotEnoughGold : Refusal::NotEnoughStone);
  }
  const bool found = sort > 1 || context.random.between(1, 100) <= 60;
  const int64_t gold = found ? kGoldPerLevel * level * (2 + 3 * (sort - 1)) : 0;
  payout.delta().addGold(gold);
  reply.set("sort", sort);
  reply.set("loots", gold);
  payout.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

Outcome mineral(CommandContext& context) {
  const auto at = requestedPoint(context, "map_id");
  const MapRandomRow* event = at ? eventOf(context, *at) : nullptr;
  const auto* mine = event && event->type == EventMine
                         ? context.content().tables().encounters().mineral(event->npc)
                         : nullptr;
  if (!mine) return Outcome::refuse(Refusal::UnknownPoint);
  if (at->open != 0) return Outcome::refuse(Refusal::NothingToClaim);
  Outcome outcome = cutMine(context, *mine, context.request["sort"].integer(),
                            Value{{"catalog", at->catalog}, {"map_id", at->mapid}});
  if (!outcome.refused()) setOpen(context, *at, 1);
  return outcome;
}

Outcome treasure(CommandContext& context) {
  const auto at = requestedPoint(context, "map_id");
  const MapRandomRow* event = at ? eventOf(context, *at) : nullptr;
  const auto* row = event && event->type == EventGold
                        ? context.content().tables().encounters().treasure(event->npc)
                        : nullptr;
  if (!row) return Outcome::refuse(Refusal::UnknownPoint);
  if (at->open != 0) return Outcome::refuse(Refusal::NothingToClaim);
  Outcome outcome =
      dig(context, *row, context.request["sort"].integer(), regionLevel(context, at->catalog),
          Value{{"catalog", at->catalog}, {"map_id", at->mapid}});
  if (!outcome.refused()) setOpen(context, *at, 1);
  return outcome;
}

// A prestige character takes the goods of its recruit step for prestige.
Outcome recruit(CommandContext& context) {
  const auto at = requestedPoint(context, "map_id");
  if (!at || at->type != PrestigeNpc || !at->row) return Outcome::refuse(Refusal::UnknownPoint);
  const int chain = static_cast<int>(toInteger(at->row->effect, 0));
  const int64_t gathered = toInteger(at->data, 0);
  const auto& steps = context.content().tables().maps().recruits();
  if (chain < 1 || chain > static_cast<int>(steps.size()))
    return Outcome::refuse(Refusal::UnknownPoint);
  const RecruitStepRow* step = nullptr;
  for (const RecruitStepRow& row : steps[static_cast<size_t>(chain - 1)]) {
    if (gathered < row.prestige_max) {
      step = &row;
      break;
    }
  }
  if (!step) return Outcome::refuse(Refusal::NothingToClaim);
  Payout payout(context);
  for (const std::string& entry : split(step->req_items, ',')) {
    const auto words = splitWords(entry);
    if (words.size() >= 2 &&
        !payout.delta().spendItem(toInteger(words[0], 0), toInteger(words[1], 0))) {
      return Outcome::refuse(Refusal::NotEnoughItems);
    }
  }
  const int64_t prestige = std::min<int64_t>(step->prestige_max, gathered + step->prestige_min);
  context.store
      .prepare("UPDATE map_points SET data = ? WHERE guid = ? AND catalog = ? AND map_id = ?")
      .with(std::to_string(prestige), context.guid, at->catalog, at->mapid)
      .run();
  payout.pay(step->reward, 1, "recruit");
  Value reply{
      {"catalog", at->catalog}, {"map_id", at->mapid}, {"prestige_exp", std::to_string(prestige)}};
  payout.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

// ---- Encounters ----

struct Met {
  int64_t type = 0;
  int64_t info = 0;
};

std::optional<Met> pendingEncounter(CommandContext& context, int64_t catalog) {
  auto st =
      context.store.prepare("SELECT type, info FROM map_encounters WHERE guid = ? AND catalog = ?");
  st.with(context.guid, catalog);
  if (!st.step()) return std::nullopt;
  return Met{st.integer(0), st.integer(1)};
}

// The encounter is over: it counts towards the next one's distance.
void endEncounter(CommandContext& context, int64_t catalog, Value& reply) {
  context.store.prepare("DELETE FROM map_encounters WHERE guid = ? AND catalog = ?")
      .with(context.guid, catalog)
      .run();
  reply.set("map_random_times", Roles(context.store).add(context.guid, "map_random_times", 1));
}

Outcome randomEvent(CommandContext& context) {
  const int64_t catalog = context.request["catalog"].integer();
  if (!holds(context, catalog)) return Outcome::refuse(Refusal::UnknownRegion);
  const auto& tables = context.content().tables().encounters();
  const int64_t type = context.random.between(MeetBattle, MeetWanderer);
  int64_t info = 0;
  Value shown;
  if (type == MeetBattle) {
    const int level = regionLevel(context, catalog);
    std::vector<const RandomBattleRow*> fitting;
    for (const RandomBattleRow& row : tables.battles()) {
      if (std::abs(row.level - level) <= 2) fitting.push_back(&row);
    }
    if (fitting.empty()) fitting.push_back(&tables.battles().front());
    const RandomBattleRow* row = fitting[static_cast<size_t>(
        context.random.between(0, static_cast<int64_t>(fitting.size()) - 1))];
    info = row->id;
    // No difficulty carries a bonus here: three times the row without one.
    shown = Value{{"id", row->id},
                  {"random_id", row->id},
                  {"data", "1 1 1"},
                  {"level", row->level},
                  {"hero_id", row->hero_id}};
  } else if (type == MeetMine) {
    info = context.random.between(1, static_cast<int64_t>(tables.minerals().size()));
    shown = Value{{"id", info}, {"random_id", info}};
  } else if (type == MeetGold) {
    info = context.random.between(1, static_cast<int64_t>(tables.treasures().size()));
    shown = Value{{"id", info}, {"random_id", info}};
  } else {
    info = Bots(context).ensure()[static_cast<size_t>(context.random.between(0, Bots::kCount - 1))];
    Roles roles(context.store);
    shown = Value{{"playerguid", info},
                  {"char_name", roles.text(info, "char_name")},
                  {"level", roles.number(info, "level")},
                  {"head", roles.number(info, "head")}};
  }
  context.store
      .prepare(
          "INSERT OR REPLACE INTO map_encounters (guid, catalog, type, info) VALUES (?, ?, ?, ?)")
      .with(context.guid, catalog, type, info)
      .run();
  return Outcome::reply(Value{{"catalog", catalog}, {"type", type}, {"info", shown}});
}

std::optional<Met> encounter(CommandContext& context, int64_t catalog, int64_t type) {
  auto met = pendingEncounter(context, catalog);
  if (!met || met->type != type) return std::nullopt;
  return met;
}

Outcome randomMineral(CommandContext& context) {
  const int64_t catalog = context.request["catalog"].integer();
  const auto met = encounter(context, catalog, MeetMine);
  const auto* mine =
      met ? context.content().tables().encounters().mineral(static_cast<int>(met->info)) : nullptr;
  if (!mine) return Outcome::refuse(Refusal::NoEncounter);
  Outcome outcome =
      cutMine(context, *mine, context.request["sort"].integer(), Value{{"catalog", catalog}});
  if (!outcome.refused()) endEncounter(context, catalog, outcome.retval());
  return outcome;
}

Outcome randomTreasure(CommandContext& context) {
  const int64_t catalog = context.request["catalog"].integer();
  const auto met = encounter(context, catalog, MeetGold);
  const auto* row =
      met ? context.content().tables().encounters().treasure(static_cast<int>(met->info)) : nullptr;
  if (!row) return Outcome::refuse(Refusal::NoEncounter);
  Outcome outcome = dig(context, *row, context.request["sort"].integer(),
                        regionLevel(context, catalog), Value{{"catalog", catalog}});
  if (!outcome.refused()) endEncounter(context, catalog, outcome.retval());
  return outcome;
}

// An encounter's battle at the chosen difficulty, with the bonus of its button.
Outcome randomBattleStart(CommandContext& context) {
  const int64_t catalog = context.request["catalog"].integer();
  const int64_t sort = context.request["sort"].integer();
  const auto met = encounter(context, catalog, MeetBattle);
  const auto* row =
      met ? context.content().tables().encounters().battle(static_cast<int>(met->info)) : nullptr;
  if (!row || sort < 1 || sort > 3) return Outcome::refuse(Refusal::NoEncounter);
  const Value& raise = context.config()["random_npc_diff"][static_cast<size_t>(sort - 1)];
  const int level = static_cast<int>(row->level * raise.integer(100) / 100);
  ResourceDelta delta(context);
  if (auto refused = spendActionPoints(context, row->action_point, delta)) {
    return Outcome::refuse(*refused);
  }
  CombatData combat(context);
  const int first = static_cast<int>(row->id * 6);
  Value record = combat.record(
      combat.playerLine(),
      combat.enemyWaves(std::to_string(first) + " " + std::to_string(first + 6), level),
      stagePays(row->show_loots, level));
  record.set("sort", sort);
  BattleFights(context).begin(FightKind::MapRandom, pointKey(catalog, sort), record);
  context.store.prepare("DELETE FROM map_encounters WHERE guid = ? AND catalog = ?")
      .with(context.guid, catalog)
      .run();
  Value reply = std::move(record);
  delta.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

// The wandering fighter: a fight the realm decides against that player's line-up.
Outcome randomBattleNpc(CommandContext& context) {
  auto st =
      context.store.prepare("SELECT catalog, info FROM map_encounters WHERE guid = ? AND type = ?");
  st.with(context.guid, static_cast<int64_t>(MeetWanderer));
  if (!st.step()) return Outcome::refuse(Refusal::NoEncounter);
  const int64_t catalog = st.integer(0);
  const int64_t wanderer = st.integer(1);
  CombatData combat(context);
  BattleRecord fight;
  fight.attacks.push_back(combat.playerLine());
  fight.defences.push_back(combat.lineOf(wanderer, 1));
  if (fight.attacks[0].list.empty()) return Outcome::refuse(Refusal::TroopIsEmpty);
  auto decided = combat.decide(fight, BattleType::RandomNPCNew);
  if (!decided) return Outcome::refuse(Refusal::TroopIsEmpty);
  Value reply = std::move(decided->record);
  Payout payout(context);
  if (decided->outcome == BattleOutcome::Win) {
    payout.delta().addGold(kGoldPerLevel * regionLevel(context, catalog) * 3);
  }
  endEncounter(context, catalog, reply);
  payout.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

// ---- The treasure hunt and the other players ----

Outcome mapTreasure(CommandContext& context) {
  const int64_t catalog = context.request["catalog"].integer();
  if (!holds(context, catalog)) return Outcome::refuse(Refusal::UnknownRegion);
  Roles roles(context.store);
  if (roles.number(context.guid, "level") <
      context.config()["open_level_limit_new"]["l_xunbao"].integer()) {
    return Outcome::refuse(Refusal::LevelTooLow);
  }
  std::string found = roles.text(context.guid, "treasure");
  found.resize(std::max<size_t>(found.size(), static_cast<size_t>(catalog)), '0');
  if (found[static_cast<size_t>(catalog - 1)] != '0')
    return Outcome::refuse(Refusal::NothingToClaim);
  auto st = context.store.prepare(
      "SELECT treasure_point FROM map_regions WHERE guid = ? AND catalog = ?");
  st.with(context.guid, catalog);
  st.step();
  int64_t hidden = st.integer(0);
  if (hidden == 0) {
    hidden = std::max<int64_t>(0, context.request["open_point"].integer());
    context.store
        .prepare("UPDATE map_regions SET treasure_point = ? WHERE guid = ? AND catalog = ?")
        .with(hidden, context.guid, catalog)
        .run();
  }
  const bool dug = hidden > 0 && context.request["point"].integer() == hidden;
  Payout payout(context);
  if (dug) {
    found[static_cast<size_t>(catalog - 1)] = '1';
    roles.setText(context.guid, "treasure", found);
    context.store
        .prepare("UPDATE map_regions SET treasure_point = 0 WHERE guid = ? AND catalog = ?")
        .with(context.guid, catalog)
        .run();
    const int level = regionLevel(context, catalog);
    payout.delta().addGold(kGoldPerLevel * level * 10);
    payout.delta().addStone(20 + level, "treasure");
    payout.delta().addItem(2004, 1);
  }
  Value reply{{"catalog", catalog}, {"treasure", found}, {"bOk", dug ? 1 : 0}};
  payout.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

Outcome getRandomCar(CommandContext& context) {
  const auto bots = Bots(context).ensure();
  Roles roles(context.store);
  Value list = Value::list();
  for (int i = 0; i < kRandomCars; ++i) {
    const int64_t guid = bots[static_cast<size_t>(context.random.between(0, Bots::kCount - 1))];
    list.push(Value{{"head", roles.number(guid, "head")},
                    {"car", roles.number(guid, "car")},
                    {"char_name", roles.text(guid, "char_name")},
                    {"playerguid", guid},
                    {"realm", context.realm->id}});
  }
  return Outcome::reply(Value{{"catalog", context.request["catalog"]}, {"list", std::move(list)}});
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
  setup.schema.push_back({"maps_2",
                          "CREATE TABLE map_encounters ("
                          "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  catalog INTEGER NOT NULL, type INTEGER NOT NULL,"
                          "  info INTEGER NOT NULL, PRIMARY KEY (guid, catalog));"});
  const struct {
    const char* name;
    CommandHandler handler;
  } commands[] = {
      {"map.getList", getList},
      {"map.getInfo", getInfo},
      {"map.update", update},
      {"map.dialogue_npc", dialogueNpc},
      {"map.to_end", toEnd},
      {"map.open_box", openBox},
      {"map.npc_start", npcStart},
      {"map.dungeons_start", dungeonsStart},
      {"map.recruit_start", recruitStart},
      {"map.sweep_dungeons", sweepDungeons},
      {"map.mineral", mineral},
      {"map.treasure", treasure},
      {"map.recruit", recruit},
      {"map.random_event", randomEvent},
      {"map.random_mineral", randomMineral},
      {"map.random_treasure", randomTreasure},
      {"map.random_battle_start", randomBattleStart},
      {"map.random_battle_npc", randomBattleNpc},
      {"map.map_treasure", mapTreasure},
      {"map.getRandomCar", getRandomCar},
      {"map.buy", buy},
  };
  for (const auto& command : commands) {
    setup.commands.add({command.name, Server::Realm, Access::SignedIn, command.handler});
  }
}

}  // namespace hm::realm
