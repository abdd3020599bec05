// What walking meets: an encounter drawn by the realm and remembered until its dialog acts
// on it once (a battle at a chosen difficulty, a mine, a gold dig, a wandering fighter the
// realm fights), the treasure hunt that hides one chest per region and pays its find once,
// and the other players whose cars wander the region.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "realm/commands/BattleFights.h"
#include "realm/commands/Bots.h"
#include "realm/commands/CombatData.h"
#include "realm/commands/Families.h"
#include "realm/commands/MapCommands.h"
#include "realm/commands/MapPoints.h"
#include "realm/commands/Payout.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

// What walking meets ("map.random_event").
enum Encounter : int64_t { MeetBattle = 1, MeetMine = 2, MeetGold = 3, MeetWanderer = 4 };
// Cars are drawn with replacement up to this count.
constexpr int kRandomCars = 5;
constexpr int64_t kTreasureItem = 2004;
constexpr int64_t kWandererGoldFactor = 3;

// What beating a wandering fighter pays: gold by the region's level.
std::string wandererPays(int level) {
  // Both the dialog and the payout call this, so a win pays what was shown. Region level 4 gives
  // 150 * 4 * 3, written as "3 1 1800".
  return "3 1 " + std::to_string(MapPoints::kGoldPerLevel * level * kWandererGoldFactor);
}

// The meaning of info depends on type: a battle row's id, the drawn number of a mine or gold dig,
// or the wanderer's guid.
struct Met {
  int64_t type = 0;
  int64_t info = 0;
};

// Guid and catalog are the table's primary key, so a role has at most one pending encounter in a
// region.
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
  // The commands that act on an encounter do not ask holds again; they rely on the row stored
  // below, so this check has to come first.
  if (!MapPoints(context).holds(catalog)) return Outcome::refuse(Refusal::UnknownRegion);
  const auto& tables = context.content().tables().encounters();
  // Both ends are included, so the draw covers the enum only while its values run from 1 to 4
  // without a gap. A new kind needs a wider range and its own branch, since the last else takes
  // whatever is left.
  const int64_t type = context.random.between(MeetBattle, MeetWanderer);
  int64_t info = 0;
  Value shown;
  if (type == MeetBattle) {
    // A region's walks meet its own enemies; one without any meets those near its level.
    std::vector<const RandomBattleRow*> fitting;
    for (const RandomBattleRow& row : tables.battles()) {
      if (row.catalog == catalog) fitting.push_back(&row);
    }
    if (fitting.empty()) {
      const int level = MapPoints(context).regionLevel(catalog);
      for (const RandomBattleRow& row : tables.battles()) {
        // A region at level 10 takes rows of levels 8 to 12.
        if (std::abs(row.level - level) <= 2) fitting.push_back(&row);
      }
    }
    // The table's first row stands in when no level fits, which keeps the draw's upper bound from
    // falling to -1. The battle table itself must not be empty.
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
    // The drawn number is later handed to the table's lookup, so rows are expected to be numbered
    // from 1 up to the table's size; a number the lookup misses is refused as NoEncounter.
    info = context.random.between(1, static_cast<int64_t>(tables.minerals().size()));
    shown = Value{{"id", info}, {"random_id", info}};
  } else if (type == MeetGold) {
    info = context.random.between(1, static_cast<int64_t>(tables.treasures().size()));
    shown = Value{{"id", info}, {"random_id", info}};
  } else {
    // The list must hold at least kCount guids, since the index is drawn without looking at its
    // size.
    info = Bots(context).ensure()[static_cast<size_t>(context.random.between(0, Bots::kCount - 1))];
    Roles roles(context.store);
    // The dialog's data: what a win pays, the loot mode (all of it), three of its heroes.
    std::vector<std::string> heroes;
    for (const BattleUnitRecord& unit : CombatData(context).lineOf(info, 1).list) {
      if (heroes.size() < 3) heroes.push_back(std::to_string(unit.id));
    }
    // Region level 4 and heroes 12, 15 and 18 make the data "3 1 1800||1|12,15,18"; a shorter
    // line-up just gives a shorter tail.
    const std::string loot = wandererPays(MapPoints(context).regionLevel(catalog));
    shown = Value{{"playerguid", info},
                  {"char_name", roles.text(info, "char_name")},
                  {"level", roles.number(info, "level")},
                  {"head", roles.number(info, "head")},
                  {"data", loot + "||1|" + join(heroes, ",")}};
  }
  // A new walk overwrites an encounter still waiting in the same region, while those of other
  // regions stay.
  context.store
      .prepare(
          "INSERT OR REPLACE INTO map_encounters (guid, catalog, type, info) VALUES (?, ?, ?, ?)")
      .with(context.guid, catalog, type, info)
      .run();
  return Outcome::reply(Value{{"catalog", catalog}, {"type", type}, {"info", shown}});
}

// A wrong type counts as no encounter. Otherwise the number of a gold dig could be looked up as a
// mine.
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
      cutMineFor(context, *mine, context.request["sort"].integer(), Value{{"catalog", catalog}});
  // A refused cut, for a sort outside 1 to 3 or a price the role can't meet, leaves the encounter
  // in place so that another option can be chosen.
  if (!outcome.refused()) endEncounter(context, catalog, outcome.retval());
  return outcome;
}

Outcome randomTreasure(CommandContext& context) {
  const int64_t catalog = context.request["catalog"].integer();
  const auto met = encounter(context, catalog, MeetGold);
  const auto* row =
      met ? context.content().tables().encounters().treasure(static_cast<int>(met->info)) : nullptr;
  if (!row) return Outcome::refuse(Refusal::NoEncounter);
  // The region's level scales the gold: at level 4 a successful choice 1 brings 150 * 4 * 2 = 1200
  // and choice 3 brings 150 * 4 * 8 = 4800.
  Outcome outcome = digFor(context, *row, context.request["sort"].integer(),
                           MapPoints(context).regionLevel(catalog), Value{{"catalog", catalog}});
  // A dig that finds nothing is still a reply and not a refusal, so it ends the encounter too.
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
  // The range check has to come before the lookup below, where sort - 1 is an index into the
  // difficulty list.
  if (!row || sort < 1 || sort > 3) return Outcome::refuse(Refusal::NoEncounter);
  const Value& raise = context.config()["random_npc_diff"][static_cast<size_t>(sort - 1)];
  // The entry is a percentage and the division drops the fraction: a level 7 row at 150 fights at
  // level 10. The raised level drives both the enemies and the pay.
  const int level = static_cast<int>(row->level * raise.integer(100) / 100);
  ResourceDelta delta(context);
  if (auto refused = MapPoints(context).spendActionPoints(row->action_point, delta)) {
    return Outcome::refuse(*refused);
  }
  CombatData combat(context);
  const int first = static_cast<int>(row->id * 6);
  Value pays = MapPoints::stagePays(row->show_loots, level);
  pays.set("background", MapPoints(context).regionBackground(catalog));
  Value record = combat.record(
      combat.playerLine(),
      combat.enemyWaves(std::to_string(first) + " " + std::to_string(first + 6), level), pays);
  // Set before begin, so that the remembered fight carries the difficulty as well as the reply.
  record.set("sort", sort);
  BattleFights(context).begin(FightKind::MapRandom, pointKey(catalog, sort), record);
  // The row goes once the fight is remembered, so one encounter can't start two fights. This path
  // bypasses endEncounter and leaves map_random_times as it is.
  context.store.prepare("DELETE FROM map_encounters WHERE guid = ? AND catalog = ?")
      .with(context.guid, catalog)
      .run();
  Value reply = std::move(record);
  delta.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

// The wandering fighter: a fight the realm decides against that player's line-up.
Outcome randomBattleNpc(CommandContext& context) {
  // The region comes from the stored row, not from the request, and later sets both the backdrop
  // and the pay.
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
  // An empty line-up is refused before anything is decided, and the encounter keeps waiting.
  if (fight.attacks[0].list.empty()) return Outcome::refuse(Refusal::TroopIsEmpty);
  auto decided = combat.decide(fight, BattleType::RandomNPCNew);
  if (!decided) return Outcome::refuse(Refusal::TroopIsEmpty);
  Value reply = std::move(decided->record);
  reply.set("background", MapPoints(context).regionBackground(catalog));
  Payout payout(context);
  if (decided->outcome == BattleOutcome::Win) {
    payout.pay(wandererPays(MapPoints(context).regionLevel(catalog)), 1, "wanderer");
  }
  // A loss pays nothing but ends the encounter just as a win does.
  endEncounter(context, catalog, reply);
  return payout.reply(std::move(reply));
}

Outcome mapTreasure(CommandContext& context) {
  const int64_t catalog = context.request["catalog"].integer();
  if (!MapPoints(context).holds(catalog)) return Outcome::refuse(Refusal::UnknownRegion);
  Roles roles(context.store);
  if (roles.number(context.guid, "level") <
      context.config()["open_level_limit_new"]["l_xunbao"].integer()) {
    return Outcome::refuse(Refusal::LevelTooLow);
  }
  std::string found = roles.text(context.guid, "treasure");
  // The text has one character per region, at position catalog - 1, with 0 for not yet found. For
  // region 5 a saved "01" grows to "01000"; max keeps a longer text from being cut.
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
  // A stored 0 means no hiding place is set, so a request for point 0 must not match it.
  const bool dug = hidden > 0 && context.request["point"].integer() == hidden;
  Payout payout(context);
  if (dug) {
    found[static_cast<size_t>(catalog - 1)] = '1';
    roles.setText(context.guid, "treasure", found);
    context.store
        .prepare("UPDATE map_regions SET treasure_point = 0 WHERE guid = ? AND catalog = ?")
        .with(context.guid, catalog)
        .run();
    const int level = MapPoints(context).regionLevel(catalog);
    // At region level 4 the find is 150 * 4 * 10 = 6000 gold, 24 stone and one item.
    payout.delta().addGold(MapPoints::kGoldPerLevel * level * 10);
    payout.delta().addStone(20 + level, "treasure");
    payout.delta().addItem(kTreasureItem, 1);
  }
  // A miss replies with bOk 0 and keeps the hidden point for another try; the padded text is saved
  // only on a find.
  return payout.reply(Value{{"catalog", catalog}, {"treasure", found}, {"bOk", dug ? 1 : 0}});
}

Outcome getRandomCar(CommandContext& context) {
  const auto bots = Bots(context).ensure();
  Roles roles(context.store);
  Value list = Value::list();
  for (int i = 0; i < kRandomCars; ++i) {
    // Each car is drawn on its own, so the same player can appear twice in one list.
    const int64_t guid = bots[static_cast<size_t>(context.random.between(0, Bots::kCount - 1))];
    list.push(Value{{"head", roles.number(guid, "head")},
                    {"car", roles.number(guid, "car")},
                    {"char_name", roles.text(guid, "char_name")},
                    {"playerguid", guid},
                    {"realm", context.realm->id}});
  }
  return Outcome::reply(Value{{"catalog", context.request["catalog"]}, {"list", std::move(list)}});
}

}  // namespace

void addMapEncounterCommands(RealmSetup& setup) {
  // The two-column key is what lets INSERT OR REPLACE in randomEvent swap an old encounter for the
  // new one.
  setup.schema.push_back({"maps_2",
                          "CREATE TABLE map_encounters ("
                          "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  catalog INTEGER NOT NULL, type INTEGER NOT NULL,"
                          "  info INTEGER NOT NULL, PRIMARY KEY (guid, catalog));"});
  setup.commands.addSignedIn({
      {"map.random_event", randomEvent},
      {"map.random_mineral", randomMineral},
      {"map.random_treasure", randomTreasure},
      {"map.random_battle_start", randomBattleStart},
      {"map.random_battle_npc", randomBattleNpc},
      {"map.map_treasure", mapTreasure},
      {"map.getRandomCar", getRandomCar},
  });
}

}  // namespace hm::realm
