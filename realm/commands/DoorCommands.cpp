// The time-door family: two doors, each open on its days of the week, of six difficulties
// gated by team level. A run costs action points and is fought on the client; two runs of
// each door count a day (a run counts when it is won), and each difficulty keeps its best
// stars.
#include <algorithm>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Strings.h"
#include "realm/CommandContext.h"
#include "realm/ResourceDelta.h"
#include "realm/Roles.h"
#include "realm/commands/ActionPoints.h"
#include "realm/commands/ActivityWindow.h"
#include "realm/commands/BattleFights.h"
#include "realm/commands/CombatData.h"
#include "realm/commands/Families.h"
#include "realm/commands/StageCounts.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

constexpr int kDoorLineUp = 2;
constexpr int64_t kRunsPerDay = 2;
constexpr size_t kLevels = 6;
constexpr int64_t kGoldPerLevel = 150;
constexpr int64_t kExpPerLevel = 12;
constexpr int64_t kHeroExpPerLevel = 25;
constexpr const char* kDoorDouble = "activity_door_double";  // doubles a run's loot

bool openToday(const CommandContext& context, int64_t door) {
  const int64_t now = context.now();
  const int weekday = civilFromEpochSeconds(now + context.clock().utcOffsetSeconds(now)).weekday;
  const Value& days = context.config()["timedoor_open"][static_cast<size_t>(door - 1)];
  for (const Value& day : days.items()) {
    if (day.integer(-1) == weekday) return true;
  }
  return false;
}

// A run's loot: the shown entries (one of each when the count is left out), and gold; all of
// it `times` over while the doubling activity runs.
std::string runLoot(std::string_view shown, int64_t level, int64_t times) {
  std::vector<std::string> loot;
  for (const std::string& entry : split(shown, ',')) {
    auto words = splitWords(entry);
    if (words.size() == 2) words.push_back("1");
    if (words.size() != 3) continue;
    words[2] = std::to_string(toInteger(words[2], 1) * times);
    loot.push_back(join(words, " "));
  }
  loot.push_back("3 1 " + std::to_string(kGoldPerLevel * level * times));
  return join(loot, ",");
}

Outcome getInfo(CommandContext& context) {
  const int64_t door = context.request["type"].integer();
  if (door < 1 || door > 2) return Outcome::refuse(Refusal::UnknownPoint);
  const StageCounts stars = DoorRuns(context).stars(door);
  return Outcome::reply(Value{{"info", Value{{"star", stars.text()}, {"type", door}}}});
}

Outcome combatStart(CommandContext& context) {
  const int64_t door = context.request["door_id"].integer();
  const int64_t sort = context.request["sort"].integer();
  const DoorLevelRow* row =
      context.content().tables().doors().level(static_cast<int>(door), static_cast<int>(sort));
  if (!row || sort < 1 || static_cast<size_t>(sort) > kLevels) {
    return Outcome::refuse(Refusal::UnknownPoint);
  }
  if (!openToday(context, door)) return Outcome::refuse(Refusal::DoorClosed);
  if (Roles(context.store).number(context.guid, "level") < row->req_level) {
    return Outcome::refuse(Refusal::LevelTooLow);
  }
  if (DoorRuns(context).runsToday(door) >= kRunsPerDay) {
    return Outcome::refuse(Refusal::DoorRunsUsed);
  }
  ResourceDelta delta(context);
  if (!ActionPoints(context).spend(row->action_point, delta)) {
    return Outcome::refuse(Refusal::NotEnoughActionPoints);
  }
  CombatData combat(context);
  const int64_t level = row->req_level;
  const int64_t times = activityOpen(context, kDoorDouble) ? 2 : 1;
  Value record = combat.record(combat.playerLine(kDoorLineUp),
                               combat.enemyWaves(row->show_npc, static_cast<int>(level)),
                               Value{{"loots", runLoot(row->show_loots, level, times)},
                                     {"role_exp", kExpPerLevel * level},
                                     {"hero_exp", kHeroExpPerLevel * level}});
  BattleFights(context).begin(FightKind::TimeDoor, pointKey(door, sort), record);
  Value reply = std::move(record);
  reply.set("door_id", door);
  reply.set("sort", sort);
  reply.set("background", row->background);
  delta.writeInto(reply);
  return Outcome::reply(std::move(reply));
}

}  // namespace

void addDoorCommands(RealmSetup& setup) {
  setup.schema.push_back({"door_stars_1",
                          "CREATE TABLE door_stars ("
                          "  guid INTEGER NOT NULL REFERENCES roles(guid) ON DELETE CASCADE,"
                          "  door INTEGER NOT NULL, stars TEXT NOT NULL,"
                          "  PRIMARY KEY (guid, door));"});
  setup.commands.addSignedIn({
      {"door.getInfo", getInfo},
      {"door.combat_start", combatStart},
  });
  setup.resets.add("door_runs", 0, [](CommandContext& context, int64_t guid) {
    Roles(context.store).setText(guid, "timedoor", "0 0");
  });
}

}  // namespace hm::realm
