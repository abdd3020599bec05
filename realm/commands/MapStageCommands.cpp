// The map's stage fights: a dungeon's next stage, a character's or a random event point's
// battle and a recruit's trial start here for their action points, and the realm remembers
// each so that the battle family accepts its one result. A dungeon won with three stars is
// swept without a fight.
#include <algorithm>
#include <string>

#include "base/Strings.h"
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
constexpr int64_t kFightPrice = 6;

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
  Value record =
      combat.record(combat.playerLine(), combat.enemyWaves(level.show_npc, level.level), pays);
  return fight(context, FightKind::MapDungeon, *at, std::move(record), delta);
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
  const int first = static_cast<int>(at->catalog * 54 + at->mapid % 3 * 6);
  const std::string enemies =
      std::to_string(first) + " " + std::to_string(first + 6) + " " + std::to_string(first + 12);
  Value record = combat.record(combat.playerLine(), combat.enemyWaves(enemies, level),
                               MapPoints::stagePays("", level));
  return fight(context, FightKind::MapNpc, *at, std::move(record), delta);
}

// A recruit point's battle: the recruit's hero with two of the region's creatures, once the
// region is fully explored.
Outcome recruitStart(CommandContext& context) {
  MapPoints points(context);
  const auto at = points.requested();
  if (!at || at->type != MapPoints::Recruit || !at->row) {
    return Outcome::refuse(Refusal::UnknownPoint);
  }
  if (at->open != 0) return Outcome::refuse(Refusal::NothingToClaim);
  if (!conditionMet(context, "4 " + std::to_string(at->catalog))) {
    return Outcome::refuse(Refusal::RegionLocked);
  }
  const int level = std::max(at->row->level, points.regionLevel(at->catalog));
  ResourceDelta delta(context);
  if (auto refused = points.spendActionPoints(kFightPrice, delta)) {
    return Outcome::refuse(*refused);
  }
  CombatData combat(context);
  const int first = static_cast<int>(at->catalog * 54 + 18);
  Value record = combat.record(
      combat.playerLine(),
      combat.enemyWaves(std::to_string(first) + " " + std::to_string(first + 6), level),
      MapPoints::stagePays("", level));
  return fight(context, FightKind::MapRecruit, *at, std::move(record), delta);
}

// Passes of a dungeon won with three stars, without a fight; each pass pays its last stage and
// reports what it brought, for the sweep report to show pass by pass.
Outcome sweepDungeons(CommandContext& context) {
  MapPoints points(context);
  const auto at = points.requested();
  const int64_t times = context.request["times"].integer();
  if (!at || at->type != MapPoints::Dungeon || !at->row || times < 1) {
    return Outcome::refuse(Refusal::UnknownPoint);
  }
  if (toInteger(at->star, 0) < kSweepStars) return Outcome::refuse(Refusal::NotSweepable);
  const auto* stages =
      context.content().tables().maps().dungeon(static_cast<int>(toInteger(at->row->effect, 0)));
  if (!stages || stages->empty()) return Outcome::refuse(Refusal::UnknownPoint);
  const DungeonLevelRow& last = stages->back();
  Payout total(context);
  if (auto refused = points.spendActionPoints(last.action_point * times, total.delta())) {
    return Outcome::refuse(*refused);
  }
  const Value pays = MapPoints::stagePays(last.show_loots, last.level);
  Value passes = Value::list();
  for (int64_t i = 0; i < times; ++i) {
    const ResourceDelta::GainMark mark = total.delta().gainMark();
    total.pay(pays["loots"].text(), 1, "sweep");
    Value pass{{"add_exp", pays["role_exp"]}, {"inc_gold", MapPoints::kGoldPerLevel * last.level}};
    total.delta().writeGainsSince(mark, pass);
    passes.push(std::move(pass));
  }
  total.addTeamExp(pays["role_exp"].integer() * times);
  Value reply{{"catalog", at->catalog}, {"map_id", at->mapid}, {"loot_list", std::move(passes)}};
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
