// The map's stage fights: a dungeon's next stage, a character's or a random event point's
// battle and a recruit's trial start here for their action points, and the realm remembers
// each so that the battle family accepts its one result. A dungeon won with three stars is
// swept without a fight.
#include <algorithm>
#include <string>
#include <vector>

#include "base/Strings.h"
#include "realm/Amounts.h"
#include "realm/CommandContext.h"
#include "realm/commands/BattleFights.h"
#include "realm/commands/CombatData.h"
#include "realm/commands/Families.h"
#include "realm/commands/MapCommands.h"
#include "realm/commands/MapPoints.h"
#include "realm/commands/MapProgress.h"
#include "realm/commands/Payout.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

constexpr int kSweepStars = 3;
// The most passes one sweep runs; the stage dialog asks for five at a time.
constexpr int64_t kMostSweeps = 10;
constexpr int64_t kFightPrice = 6;
// Each region has creatures of its own: NPC ids catalog * 54 onwards, one every 6 ids.
constexpr int64_t kIdsPerRegion = 54;
constexpr int64_t kIdsPerCreature = 6;
// A region's battle events, in the order of their rows, lead with every second creature, so
// that the figure the map draws for each is the creature that leads its fight.
constexpr int64_t kCreaturesPerWanderer = 2;

Outcome fight(CommandContext& context, FightKind kind, const HeldPoint& at, Value combat,
              ResourceDelta& delta) {
  BattleFights(context).begin(kind, pointKey(at.catalog, at.mapid), combat);
  Value reply = std::move(combat);
  delta.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

Outcome dungeonsStart(CommandContext& context) {
  MapPoints points(context);
  const auto at = points.requested();
  if (!at || at->type != MapPoints::Dungeon || !at->row) {
    return Outcome::refuse(Refusal::UnknownPoint);
  }
  const int group = static_cast<int>(toInteger(at->row->effect, 0));
  const auto* stages = context.content().tables().maps().dungeon(group);
  if (!stages || stages->empty()) return Outcome::refuse(Refusal::UnknownPoint);
  const int count = static_cast<int>(stages->size());
  const int stage = std::clamp(static_cast<int>(at->open), 1, count);
  const DungeonLevelRow& level = (*stages)[static_cast<size_t>(stage - 1)];
  ResourceDelta delta(context);
  if (auto refused = points.spendActionPoints(level.action_point, delta)) {
    return Outcome::refuse(*refused);
  }
  CombatData combat(context);
  Value pays = MapPoints::stagePays(level.show_loots, level.level);
  pays.set("ceng", stage);
  pays.set("instance_id", group);
  pays.set("background", level.background);
  Value record =
      combat.record(combat.playerLine(), combat.enemyWaves(level.show_npc, level.level), pays);
  return fight(context, FightKind::MapDungeon, *at, std::move(record), delta);
}

// The region creature that leads a character's fight (by the character's place) or a battle
// event's (by the event).
int64_t firstCreature(CommandContext& context, const HeldPoint& at, const MapRandomRow* event) {
  int64_t creature = at.mapid % 3;
  if (event) {
    creature = 0;
    const auto& events = context.content().tables().maps().randomEvents();
    for (const MapRandomRow& row : events[static_cast<size_t>(at.catalog - 1)]) {
      if (row.id == event->id) break;
      if (row.type == MapPoints::EventBattle) creature += kCreaturesPerWanderer;
    }
  }
  return at.catalog * kIdsPerRegion + creature * kIdsPerCreature;
}

// A character that fights, or a random event point's battle: three of the region's creatures.
Outcome npcStart(CommandContext& context) {
  MapPoints points(context);
  const auto at = points.requested();
  if (!at) return Outcome::refuse(Refusal::UnknownPoint);
  const MapRandomRow* event = at->type == MapPoints::RandomPoint ? points.eventOf(*at) : nullptr;
  const bool npc = at->type == MapPoints::BubbleNpc || at->type == MapPoints::StoryNpc;
  if (!npc && !(event && event->type == MapPoints::EventBattle)) {
    return Outcome::refuse(Refusal::UnknownPoint);
  }
  if (event && at->open != 0) return Outcome::refuse(Refusal::NothingToClaim);
  const int level = points.regionLevel(at->catalog);
  ResourceDelta delta(context);
  if (auto refused = points.spendActionPoints(kFightPrice, delta)) {
    return Outcome::refuse(*refused);
  }
  CombatData combat(context);
  const int64_t first = firstCreature(context, *at, event);
  const std::string enemies = std::to_string(first) + " " +
                              std::to_string(first + kIdsPerCreature) + " " +
                              std::to_string(first + 2 * kIdsPerCreature);
  Value pays = MapPoints::stagePays("", level);
  pays.set("background", points.regionBackground(at->catalog));
  Value record = combat.record(combat.playerLine(), combat.enemyWaves(enemies, level), pays);
  return fight(context, FightKind::MapNpc, *at, std::move(record), delta);
}

// A recruit point's battle: its trial stage, whose enemies the recruit dialog shows, once the
// region is fully explored.
Outcome recruitStart(CommandContext& context) {
  MapPoints points(context);
  const auto at = points.requested();
  if (!at || at->type != MapPoints::Recruit || !at->row) {
    return Outcome::refuse(Refusal::UnknownPoint);
  }
  const std::vector<std::string> trial = split(at->row->condition, ',');
  const auto* stages = context.content().tables().maps().dungeon(
      static_cast<int>(toInteger(trial.empty() ? "" : trial.front(), 0)));
  if (!stages || stages->empty()) return Outcome::refuse(Refusal::UnknownPoint);
  const int64_t stage = trial.size() > 1 ? toInteger(trial[1], 1) : 1;
  const DungeonLevelRow& level = (*stages)[static_cast<size_t>(
      std::clamp<int64_t>(stage, 1, static_cast<int64_t>(stages->size())) - 1)];
  if (at->open != 0) return Outcome::refuse(Refusal::NothingToClaim);
  if (!conditionMet(context, "4 " + std::to_string(at->catalog))) {
    return Outcome::refuse(Refusal::RegionLocked);
  }
  const int fightLevel = std::max(at->row->level, points.regionLevel(at->catalog));
  ResourceDelta delta(context);
  if (auto refused = points.spendActionPoints(kFightPrice, delta)) {
    return Outcome::refuse(*refused);
  }
  CombatData combat(context);
  Value pays = MapPoints::stagePays("", fightLevel);
  pays.set("background", points.regionBackground(at->catalog));
  Value record =
      combat.record(combat.playerLine(), combat.enemyWaves(level.show_npc, fightLevel), pays);
  return fight(context, FightKind::MapRecruit, *at, std::move(record), delta);
}

// Passes of a dungeon won with three stars, without a fight; each pass pays its last stage and
// reports what it brought, for the sweep report to show pass by pass.
Outcome sweepDungeons(CommandContext& context) {
  MapPoints points(context);
  const auto at = points.requested();
  const auto passes = countWithin(context.request["times"].integer(), 1, kMostSweeps);
  if (!at || at->type != MapPoints::Dungeon || !at->row || !passes) {
    return Outcome::refuse(Refusal::UnknownPoint);
  }
  const int64_t times = *passes;
  if (toInteger(at->star, 0) < kSweepStars) return Outcome::refuse(Refusal::NotSweepable);
  const auto* stages =
      context.content().tables().maps().dungeon(static_cast<int>(toInteger(at->row->effect, 0)));
  if (!stages || stages->empty()) return Outcome::refuse(Refusal::UnknownPoint);
  const DungeonLevelRow& last = stages->back();
  const auto cost = checkedProduct(last.action_point, times);
  if (!cost) return Outcome::refuse(Refusal::NotEnoughActionPoints);
  Payout total(context);
  if (auto refused = points.spendActionPoints(*cost, total.delta())) {
    return Outcome::refuse(*refused);
  }
  const Value pays = MapPoints::stagePays(last.show_loots, last.level);
  Value report = Value::list();
  for (int64_t i = 0; i < times; ++i) {
    const ResourceDelta::GainMark mark = total.delta().gainMark();
    total.pay(pays["loots"].text(), 1, "sweep");
    Value pass{{"add_exp", pays["role_exp"]}, {"inc_gold", MapPoints::kGoldPerLevel * last.level}};
    total.delta().writeGainsSince(mark, pass);
    report.push(std::move(pass));
  }
  total.addTeamExp(checkedProduct(pays["role_exp"].integer(), times).value_or(0));
  Value reply{{"catalog", at->catalog}, {"map_id", at->mapid}, {"loot_list", std::move(report)}};
  total.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

}  // namespace

void addMapStageCommands(RealmSetup& setup) {
  setup.commands.addSignedIn({
      {"map.dungeons_start", dungeonsStart},
      {"map.npc_start", npcStart},
      {"map.recruit_start", recruitStart},
      {"map.sweep_dungeons", sweepDungeons},
  });
}

}  // namespace hm::realm
