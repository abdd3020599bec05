// The tower family: an endless-looking climb of a hundred floors, each a few heroes of the
// game at the floor's level. An attack is the role's first line-up against the next floor,
// decided and recorded here; a win clears the floor and pays its loot.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "base/Strings.h"
#include "battle/StandardUnit.h"
#include "realm/CommandContext.h"
#include "realm/Roles.h"
#include "realm/commands/CombatData.h"
#include "realm/commands/Families.h"
#include "realm/commands/Payout.h"
#include "realm/commands/TowerFloors.h"
#include "tables/HeroCatalog.h"
#include "tables/content/ContentTables.h"

namespace hm::realm {

namespace {

constexpr int kTowerLineUp = 1;
constexpr int64_t kShownAhead = 5;
constexpr int kEnemyPool[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// The number of rows in the experience table serves as the highest level. With 50 rows, floor 30
// would ask for 64 and gets 50.
int floorLevel(CommandContext& context, int64_t floor) {
  const auto top = static_cast<int>(context.content().tables().profile().exps().size());
  return towerFloorLevel(floor, top);
}

// One, two or three enemies: the count grows with the floor, every fifth floor a full three.
std::vector<int> enemiesOf(int64_t floor) {
  // Floors 1 to 3 have one enemy, 4, 6 and 7 have two, and from floor 8 on there are three, as on
  // floor 5.
  const int64_t count = floor % 5 == 0 ? 3 : 1 + std::min<int64_t>(2, floor / 4);
  std::vector<int> ids;
  for (int64_t i = 0; i < count; ++i) {
    // The ids depend on the floor alone, so the list shows the same enemies the fight uses. Steps
    // of 5 through 16 entries cannot repeat within three picks: floor 8 takes indexes 8, 13 and 2,
    // which are heroes 9, 14 and 3.
    ids.push_back(kEnemyPool[static_cast<size_t>(floor * 7 + i * 5) % std::size(kEnemyPool)]);
  }
  return ids;
}

// Floor 20 gives "3 1 4000,1 2001 3,3 2 30"; the last part appears only on every fifth floor.
std::string lootOf(int64_t floor) {
  std::string loot =
      "3 1 " + std::to_string(200 * floor) + ",1 2001 " + std::to_string(1 + floor / 10);
  if (floor % 5 == 0) loot += ",3 2 " + std::to_string(10 + floor);
  return loot;
}

Value floorRecord(int64_t floor) {
  std::vector<std::string> ids;
  for (int id : enemiesOf(floor)) ids.push_back(std::to_string(id));
  return Value{{"id", floor}, {"show_npc", join(ids, ",")}, {"show_loots", lootOf(floor)}};
}

Outcome getList(CommandContext& context) {
  const int64_t cleared = Roles(context.store).number(context.guid, "tower");
  Value list = Value::list();
  // After 98 cleared floors only 99 and 100 are listed, and after 100 the list is empty.
  for (int64_t floor = cleared + 1; floor <= std::min(kTowerFloors, cleared + kShownAhead);
       ++floor) {
    list.push(floorRecord(floor));
  }
  return Outcome::reply(Value{{"list", std::move(list)}});
}

Outcome fight(CommandContext& context) {
  Roles roles(context.store);
  if (roles.number(context.guid, "level") <
      context.config()["open_level_limit_new"]["l_tower"].integer()) {
    return Outcome::refuse(Refusal::FeatureLocked);
  }
  const int64_t floor = roles.number(context.guid, "tower") + 1;
  if (floor > kTowerFloors) return Outcome::refuse(Refusal::NoFloorAhead);
  CombatData combat(context);
  BattleRecord battle;
  battle.attacks.push_back(combat.playerLine(kTowerLineUp));
  if (battle.attacks[0].list.empty()) return Outcome::refuse(Refusal::TroopIsEmpty);
  BattleLineRecord enemies;
  int index = 1;
  for (int id : enemiesOf(floor)) {
    // An id without a hero row is skipped, and `index` advances only for heroes found, so the
    // positions stay without gaps.
    if (const HeroRow* row = context.content().heroes().hero(id)) {
      enemies.list.push_back(StandardUnit::record(*row, floorLevel(context, floor), index++));
    }
  }
  if (enemies.list.empty()) return Outcome::refuse(Refusal::NoFloorAhead);
  battle.defences.push_back(std::move(enemies));
  auto decided = combat.decide(battle, BattleType::Tower);
  if (!decided) return Outcome::refuse(Refusal::TroopIsEmpty);
  const bool won = decided->outcome == BattleOutcome::Win;
  // The battle record itself becomes the reply, and the result fields are added to it.
  Value reply = std::move(decided->record);
  reply.set("win", won ? 1 : 0);
  if (won) {
    // Progress moves only on a win, so after a loss the next attempt meets the same floor.
    roles.setNumber(context.guid, "tower", floor);
    reply.set("tower_id", floor);
    Payout payout(context);
    payout.pay(lootOf(floor), 1, "tower");
    payout.writeInto(reply);
  }
  return Outcome::reply(std::move(reply));
}

}  // namespace

void addTowerCommands(RealmSetup& setup) {
  setup.commands.addSignedIn({
      {"tower.getList", getList},
      {"tower.fight", fight},
  });
}

}  // namespace hm::realm
