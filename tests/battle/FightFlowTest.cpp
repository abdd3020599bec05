// The fight as a whole: waves, the end check, the time limit, stars and wave gold.
#include "battle/BattlePresenter.h"
#include "battle/Player.h"
#include "battle/support/Arena.h"

namespace hm {
namespace {

// Notes the wave announcements in order and sums the gold, so the total checked does not depend on
// how many drops it is split into.
class Watcher : public BattlePresenter {
 public:
  void wavesChanged(int wave, int total) override { waves.emplace_back(wave, total); }
  void goldDropped(int, double, double, double amount) override { dropped += amount; }
  std::vector<std::pair<int, int>> waves;
  double dropped = 0;
};

// Builds one attacking line and one defending line per wave. The attackers are level 40 against
// level 1, so the waves fall and the fight reaches the last one.
BattleRecord waves(int count) {
  BattleRecord record;
  int a = 1;
  int d = 1;
  record.attacks.push_back(test::line({1, 4}, 40, a, {}, 3));
  record.waves = true;
  for (int w = 0; w < count; ++w) record.defences.push_back(test::line({400}, 1, d));
  record.loots = "3 1 90";
  return record;
}

TEST(FightFlow, WavesEnterOneAfterAnotherAndDropTheirGold) {
  Watcher watcher;
  BattleSetup setup = test::setup(1, BattleType::NPC);
  // The setup holds a bare pointer, so the watcher is declared before the loop and outlives it. It
  // must be in place before create takes the setup.
  setup.presenter = &watcher;
  BattleLoop loop(std::move(FightCore::create(waves(3), setup)).value());
  loop.run();
  EXPECT_EQ(loop.outcome(), BattleOutcome::Win);
  EXPECT_EQ(watcher.waves, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
  // The drops over all three waves add up to the 90 in the record's loots text.
  EXPECT_EQ(watcher.dropped, 90);
  // The tutorial's battle drops none.
  Watcher tutorial;
  // Record and seed are the same as before, so the missing gold is down to the battle type alone.
  setup = test::setup(1, BattleType::Nav);
  setup.presenter = &tutorial;
  BattleLoop nav(std::move(FightCore::create(waves(3), setup)).value());
  nav.run();
  EXPECT_EQ(tutorial.dropped, 0);
}

TEST(FightFlow, ADefendingLineWithoutPlacesStandsAcrossTheFirstScreen) {
  // The realm's fights carry no places: the defenders stand on the right of the first
  // screen, whatever the type's opening offset, and not on the attackers at the road's start.
  for (const BattleType type : {BattleType::Arena, BattleType::BossGuildBoss, BattleType::Rob}) {
    BattleRecord record;
    int a = 1;
    int d = 1;
    record.attacks.push_back(test::line({1, 4}, 40, a, {}, 3));
    record.defences.push_back(test::line({301, 5}, 40, d, {}, 3));
    BattleSetup setup = test::setup(1, type);
    auto fight = std::move(FightCore::create(record, setup)).value();
    const BattleConfig& c = fight->config();
    const BattleUnitBase* leader = fight->getDefence().getFirstHero();
    ASSERT_NE(leader, nullptr);
    // The leader stands exactly 760 past the opening offset, and the others may stand farther
    // right but not nearer. The offset is read from the fight's own config because it can differ
    // by type.
    EXPECT_EQ(leader->getPositionX(), c.initialOffset + 760) << static_cast<int>(type);
    for (const auto& unit : fight->units()) {
      if (unit->origin().side == 2) {
        EXPECT_GE(unit->getPositionX(), c.initialOffset + 760) << static_cast<int>(type);
      }
    }
  }
  // A place the record gives is kept.
  BattleRecord placed;
  int a = 1;
  int d = 1;
  placed.attacks.push_back(test::line({1}, 40, a, {}, 3));
  placed.defences.push_back(test::line({5}, 40, d, {}, 3));
  // Set on the record before the fight is created. It must come back as exactly 600, with no
  // opening offset added.
  placed.defences[0].list[0].x = 600;
  auto fight = std::move(FightCore::create(placed, test::setup(1, BattleType::Arena))).value();
  EXPECT_EQ(fight->getDefence().getFirstHero()->getPositionX(), 600);
}

TEST(FightFlow, BothSidesFallenIsAWinAndTheTimeLimitALoss) {
  test::Arena arena({test::ArenaUnit{.id = 1, .side = 1, .x = 100},
                     test::ArenaUnit{.id = 2, .side = 2, .x = 800}});
  // The loss is far above any hit points here. Both units fall before the next frame, so the end
  // check finds both sides empty at once and the attackers win the tie.
  arena.unit(1, 1).doDecHp(1e9, nullptr, false, nullptr);
  arena.unit(2, 1).doDecHp(1e9, nullptr, false, nullptr);
  arena.frames(1);
  EXPECT_TRUE(arena.loop().over());
  EXPECT_EQ(arena.loop().outcome(), BattleOutcome::Win);
  // Two units that never meet: the time runs out undecided.
  test::Arena apart({test::ArenaUnit{.id = 1, .side = 1, .x = 100},
                     test::ArenaUnit{.id = 2, .side = 2, .x = 800}});
  // Tied units at 100 and 800 never reach each other, so the loop runs to exactly MAX_FRAME, and
  // an undecided fight counts as a loss for the attackers.
  apart.unit(1, 1).setStatus(static_cast<int>(UnitStatus::Tied));
  apart.unit(2, 1).setStatus(static_cast<int>(UnitStatus::Tied));
  apart.loop().run();
  EXPECT_TRUE(apart.loop().timedOut());
  EXPECT_EQ(apart.loop().outcome(), BattleOutcome::Lose);
  EXPECT_EQ(apart.loop().frame(), apart.fight().config().MAX_FRAME);
}

TEST(FightFlow, StarsCountTheFallen) {
  std::vector<test::ArenaUnit> units;
  // Units are numbered per side in the order given, backups included: 1 to 3 stand in front and 4
  // to 7 wait, so units 5 and 6 below are backups. Two fallen leave two stars and a third leaves
  // one, wherever they stood.
  for (int id : {1, 2, 3}) units.push_back(test::ArenaUnit{.id = id, .side = 1, .x = 100});
  for (int id : {4, 5, 6, 7}) units.push_back(test::ArenaUnit{.id = id, .side = 1, .backup = true});
  units.push_back(test::ArenaUnit{.id = 8, .side = 2, .x = 800});
  test::Arena arena(units);
  EXPECT_EQ(arena.fight().getStar(), 3);
  arena.unit(1, 1).doDecHp(1e9, nullptr, false, nullptr);
  arena.unit(1, 5).doDecHp(1e9, nullptr, false, nullptr);
  EXPECT_EQ(arena.fight().getStar(), 2);
  arena.unit(1, 6).doDecHp(1e9, nullptr, false, nullptr);
  EXPECT_EQ(arena.fight().getStar(), 1);
}

TEST(FightFlow, ADeathBringsTheBackupInWithoutPausing) {
  test::Arena arena({test::ArenaUnit{.id = 1, .side = 1, .x = 300},
                     test::ArenaUnit{.id = 2, .side = 1, .backup = true},
                     test::ArenaUnit{.id = 3, .side = 2, .x = 900}},
                    BattleType::Arena, 1, false);
  // Two frames run first so that the death comes in the middle of a fight under way.
  arena.frames(2);
  arena.unit(1, 1).doDecHp(1e9, nullptr, false, nullptr);
  EXPECT_FALSE(arena.fight().isPause());
  const Player& line = *arena.fight().getAttack().lines().front();
  // No frame has run since the death: the backup holds the slot at once, although it is still on
  // its way into the battle.
  EXPECT_EQ(line.frontAt(1), &arena.unit(1, 2));
  EXPECT_TRUE(arena.unit(1, 2).isMoveToBattle());
  // The fallen unit waits behind the slot, which is never swapped again.
  EXPECT_FALSE(line.canSwitchHero(1));
}

}  // namespace
}  // namespace hm
