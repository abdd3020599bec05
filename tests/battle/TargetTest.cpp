// Target rules against hand-placed units (debug mode keeps every unit at its record's x).
#include "battle/SkillBase.h"
#include "battle/support/Arena.h"

namespace hm {
namespace {

using test::Arena;
using test::ArenaUnit;

std::vector<int> indexes(const TargetList& targets) {
  std::vector<int> out;
  for (const Target& t : targets) out.push_back(t.unit ? t.unit->getIndex() : -t.troop->getType());
  return out;
}

SkillRangeSpec range(double offset, double width, int direction) {
  return SkillRangeSpec{offset, width, direction};
}

TEST(Targets, FrontMostInReachOrNothing) {
  // Caster at 100; defenders at 300 and 200. Reach is set by the formation (120 for one unit).
  Arena arena({ArenaUnit{.id = 1, .side = 1, .x = 100}, ArenaUnit{.id = 2, .side = 2, .x = 300},
               ArenaUnit{.id = 12, .side = 2, .x = 230}});
  BattleUnitBase& caster = arena.unit(1, 1);
  Troop& defenders = arena.fight().getDefence();
  caster.setAttackRange(120);
  EXPECT_EQ(indexes(defenders.getTarget(caster)), std::vector<int>{}) << "230 is 10 beyond reach";
  caster.setAttackRange(130);
  EXPECT_EQ(indexes(defenders.getTarget(caster)), std::vector<int>{2});
  // A defender that walked past the caster by more than its reach: nothing, though another
  // stands within it; the rule looks at the front-most one only.
  arena.unit(2, 2).setPosition(-50);
  arena.unit(2, 1).setPosition(150);
  EXPECT_EQ(indexes(defenders.getTarget(caster)), std::vector<int>{});
}

TEST(Targets, AreasLinesAndSides) {
  Arena arena({ArenaUnit{.id = 1, .side = 1, .x = 100}, ArenaUnit{.id = 2, .side = 2, .x = 220},
               ArenaUnit{.id = 12, .side = 2, .x = 460}, ArenaUnit{.id = 18, .side = 2, .x = 470},
               ArenaUnit{.id = 3, .side = 2, .x = 2000}});
  BattleUnitBase& caster = arena.unit(1, 1);
  caster.setAttackRange(120);
  Troop& defenders = arena.fight().getDefence();
  // Code 8, {0, 240, 1}, with no defender in reach: from the caster's x + reach to 240 beyond;
  // a unit at exactly either end is taken.
  auto area = defenders.getRangeAttackTarget({}, caster, range(0, 240, 1));
  EXPECT_EQ(area.aimX, 220);
  EXPECT_EQ(indexes(area.targets), (std::vector<int>{1, 2}));
  // Code 9 of a defending caster at 2000, {0, 1200, 1}: the line [800, 2000], aim 800.
  BattleUnitBase& far = arena.unit(2, 4);
  auto line = arena.fight().getAttack().getLineAttackTarget(far, range(0, 1200, 1));
  EXPECT_EQ(line.aimX, 800);
  // Code 11 with no candidate: aim 200 past the centre toward the defenders.
  Arena empty({ArenaUnit{.id = 1, .side = 1, .x = 100}, ArenaUnit{.id = 2, .side = 2, .x = 900}});
  empty.unit(2, 1).setStatus(static_cast<int>(UnitStatus::Disappear));
  auto all = empty.fight().getDefence().getAllHero();
  EXPECT_TRUE(all.targets.empty());
  EXPECT_EQ(all.aimX, empty.fight().getCenter() - 200);
}

TEST(Targets, HitPointsTiesAndFarthest) {
  Arena arena({ArenaUnit{.id = 1, .side = 1, .x = 100},
               ArenaUnit{.id = 2, .side = 2, .x = 300, .attrs = {{1, 1000}}},
               ArenaUnit{.id = 12, .side = 2, .x = 400, .attrs = {{1, 1000}}},
               ArenaUnit{.id = 18, .side = 2, .x = 1500, .attrs = {{1, 3000}}}});
  Troop& defenders = arena.fight().getDefence();
  EXPECT_EQ(indexes(defenders.getMinHpHero()), std::vector<int>{1}) << "ties keep the first";
  EXPECT_EQ(indexes(defenders.getMaxHpHero()), std::vector<int>{3});
  // The first visited stays the farthest until a later one beats it below the view's edge;
  // on the defending side the farther unit has the larger x.
  EXPECT_EQ(indexes(defenders.getFarthestHero()), std::vector<int>{2});
}

TEST(Targets, RandomChoicesLookOnlyAtTheScreen) {
  Arena arena({ArenaUnit{.id = 1, .side = 1, .x = 100}, ArenaUnit{.id = 2, .side = 2, .x = 1200},
               ArenaUnit{.id = 12, .side = 2, .x = 1300}});
  arena.fight().camera().setRoadX(0);
  auto none = arena.fight().getDefence().getRandomAttackTarget();
  EXPECT_TRUE(none.targets.empty());
  EXPECT_EQ(none.aimX, 0);
  arena.fight().camera().setRoadX(-400);
  auto some = arena.fight().getDefence().getRandomAttackTarget();
  ASSERT_EQ(some.targets.size(), 1u);
  EXPECT_EQ(some.aimX, some.targets[0].unit->getPositionX());
}

TEST(Targets, EnteringUnitsStopWalkersButAreNoTarget) {
  Arena arena({ArenaUnit{.id = 1, .side = 1, .x = 100}, ArenaUnit{.id = 2, .side = 2, .x = 200}});
  BattleUnitBase& walker = arena.unit(1, 1);
  BattleUnitBase& entering = arena.unit(2, 1);
  walker.setAttackRange(120);
  entering.setMoveToBattle(true);
  EXPECT_TRUE(arena.fight().getDefence().hasTargetInAttackRound(walker));
  EXPECT_TRUE(arena.fight().getDefence().getTarget(walker).empty());
  // Code 101 takes the caster whatever its state.
  SkillBase* self = walker.getSkillById(12);
  ASSERT_NE(self, nullptr);
  walker.setMoveToBattle(true);
  EXPECT_EQ(indexes(walker.getTargets(self).targets), std::vector<int>{1});
}

TEST(Targets, FormationRangesAndDrawOrders) {
  // Rows of 2, 3 and 1 units: ranges 120 and 180; 270, 300 and 330; 480.
  Arena arena(
      {ArenaUnit{.id = 1, .side = 1}, ArenaUnit{.id = 2, .side = 1}, ArenaUnit{.id = 4, .side = 1},
       ArenaUnit{.id = 6, .side = 1}, ArenaUnit{.id = 9, .side = 1}, ArenaUnit{.id = 3, .side = 1},
       ArenaUnit{.id = 5, .side = 2, .x = 900}},
      BattleType::Arena, 1, false);
  std::vector<double> ranges;
  for (int i = 1; i <= 6; ++i) ranges.push_back(arena.unit(1, i).getAttackRange());
  std::sort(ranges.begin(), ranges.end());
  EXPECT_EQ(ranges, (std::vector<double>{120, 180, 270, 300, 330, 480}));
  // The leading unit is row 1's smallest base range; every other stands so that their reach
  // ends where the leader's does.
  BattleUnitBase* leader = arena.fight().getAttack().getFirstHero();
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->getId(), 1);
  for (int i = 1; i <= 6; ++i) {
    BattleUnitBase& u = arena.unit(1, i);
    EXPECT_EQ(u.getPositionX() + u.getAttackRange(),
              leader->getPositionX() + leader->getAttackRange());
  }
}

}  // namespace
}  // namespace hm
