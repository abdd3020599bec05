// The damage formula and the hurt entry point against hand-worked cases.
#include "battle/HurtObject.h"
#include "battle/SkillBase.h"
#include "battle/support/Arena.h"

namespace hm {
namespace {

using test::Arena;
using test::ArenaUnit;

// A defender (hero 1) and an attacker (hero 3) whose attributes a case writes outright.
struct Duel {
  // The defender's attributes come first although it stands on side 2. Each pair is an attribute
  // id and its value, and the seed fixes the draws of the fight's rules.
  explicit Duel(std::vector<std::pair<int, double>> defender,
                std::vector<std::pair<int, double>> attacker = {}, uint64_t seed = 1)
      : arena({ArenaUnit{.id = 3, .side = 1, .x = 300, .attrs = std::move(attacker), .bare = true},
               ArenaUnit{.id = 1, .side = 2, .x = 400, .attrs = std::move(defender), .bare = true}},
              BattleType::Arena, seed) {}
  BattleUnitBase& attacker() { return arena.unit(1, 1); }
  BattleUnitBase& defender() { return arena.unit(2, 1); }
  // Percent scales the damage: 110 of 1000 gives 1100. Type 1 is physical and 2 is magic. The
  // result points at units owned by this Duel's arena, so it must not outlive the Duel.
  HurtObject hurt(double percent, double damage, int type = 1) {
    HurtObject h;
    h.caster = &attacker();
    h.skill = attacker().getAttack();
    h.type = type;
    h.damage = damage;
    h.hurt = percent;
    return h;
  }
  Arena arena;
};

TEST(Damage, FormulaMatchesHandWorkedCases) {
  struct Case {  // NOLINT(clang-analyzer-optin.performance.Padding): columns in reading order
    const char* what;
    std::vector<std::pair<int, double>> defender;
    std::vector<std::pair<int, double>> attacker;
    double percent;
    double damage;
    int type;
    double expected;
    bool immune;
  };
  // First row: 1000 × 1000 / (1000 + 500) is 666.67 and is expected as 667. In the sixth,
  // reductions 60 and 40 add up to 100, which counts as immunity and not as a hit for 0. In the
  // seventh, the flat 2000 exceeds the 1000 that is left to reduce.
  const Case cases[] = {
      {"physical, defence 500", {{1, 5000}, {3, 500}}, {}, 100, 1000, 1, 667, false},
      {"magic ignores defence", {{1, 5000}, {3, 500}}, {}, 100, 1000, 2, 1000, false},
      {"whole result stays whole", {{1, 5000}}, {}, 110, 1000, 1, 1100, false},
      {"critical damage 50 doubles", {{1, 5000}}, {{19, 100}, {21, 50}}, 100, 1000, 1, 2000, false},
      {"block 100 halves", {{1, 5000}, {17, 100}}, {}, 100, 1000, 1, 500, false},
      {"reductions of 100% are immune", {{1, 5000}, {12, 60}, {14, 40}}, {}, 100, 1000, 1, 0, true},
      {"flat reduction above the rest", {{1, 5000}, {9, 2000}}, {}, 100, 1000, 1, 0, true},
      {"no attack against no defence", {{1, 5000}}, {}, 100, 0, 1, 0, true},
  };
  for (const Case& c : cases) {
    // A new arena for each row keeps attributes, lost hit points and draws from carrying over to
    // the next.
    Duel duel(c.defender, c.attacker);
    const auto result =
        duel.defender().reckonHurt(duel.hurt(c.percent, c.damage, c.type), &duel.attacker());
    EXPECT_EQ(result.immune, c.immune) << c.what;
    // The damage of an immune result is not compared, so the 0 in those rows is a filler.
    if (!c.immune) {
      EXPECT_EQ(result.damage, c.expected) << c.what;
    }
  }
}

TEST(Damage, DodgeAlwaysDrawsBelowAHundredAndNeverAbove) {
  // Dodge 30 against hit 40 leaves -10: a draw is still made and the hit never misses.
  Duel low({{1, 5000}, {16, 30}}, {{15, 40}});
  // A copy of the generator keeps its state from before the hit. If the copy and the fight's own
  // generator then give the same next number, nothing was drawn in between; if they differ,
  // something was.
  Random before = low.arena.fight().rules();
  const auto r = low.defender().reckonHurt(low.hurt(100, 1000), &low.attacker());
  EXPECT_FALSE(r.miss);
  EXPECT_NE(before.next(), low.arena.fight().rules().next()) << "a draw was made";
  // Dodge 150 misses without a draw.
  Duel high({{1, 5000}, {16, 150}});
  Random untouched = high.arena.fight().rules();
  EXPECT_TRUE(high.defender().reckonHurt(high.hurt(100, 1000), &high.attacker()).miss);
  EXPECT_EQ(untouched.next(), high.arena.fight().rules().next()) << "no draw was made";
}

TEST(Damage, ShieldsAbsorbBeforeHitPointsAndAnger) {
  Duel duel({{1, 5000}, {31, 0}});
  BattleUnitBase& unit = duel.defender();
  // The bare hit: 1000 × 1000 / 1000 with no defence; halve the attack to 250.
  const HurtObject hurt = duel.hurt(25, 1000);
  // Anger is optional, so value_or lets a unit without any compare as 0.
  const double anger = unit.getAngry().value_or(0);
  ASSERT_TRUE(unit.doHurt(hurt, 1, &duel.attacker()));
  EXPECT_EQ(unit.getHp(), 4750);
  EXPECT_GT(unit.getAngry().value_or(0), anger);
  // Plain amounts never miss or crit and skip the formula.
  EXPECT_TRUE(unit.doHurt(100.0, 1, nullptr));
  EXPECT_EQ(unit.getHp(), 4650);
  // An immortal unit shows the miss word and loses nothing.
  unit.setStatus(static_cast<int>(UnitStatus::Immortality));
  EXPECT_FALSE(unit.doHurt(100.0, 1, nullptr));
  EXPECT_EQ(unit.getHp(), 4650);
}

TEST(Damage, HurtBonusMeasuresAngerAndHitPoints) {
  // 750 counts as 75%, which holds 7 full tenths, and 7 × 6 is 42. The half tenth left over is
  // dropped; counting it would give 45.
  Duel duel({{1, 1000}, {31, 750}});
  // {2, 31, 1, 10, 6}: each full tenth of the target's anger adds 6 points; 75% gives 42.
  EXPECT_EQ(duel.defender().deepenHurt(HurtBonus{2, 31, 1, 10, 6}), 42);
  // Mode 2 inverts: a unit at 30% hit points gives (10 - 3) × 5.
  duel.defender().doDecHp(700, nullptr, false, nullptr);
  EXPECT_EQ(duel.defender().deepenHurt(HurtBonus{1, 1, 2, 10, 5}), 35);
}

TEST(Damage, OnlyTheKillingLossPaysTheKiller) {
  Duel duel({{1, 100}});
  BattleUnitBase& killer = duel.attacker();
  // Starting from 0 lets the reward be compared with angryKilled exactly.
  killer.setAngry(0);
  duel.defender().doDecHp(150, &killer, false, nullptr);
  EXPECT_TRUE(duel.defender().isDie());
  EXPECT_EQ(killer.getAngry(), duel.arena.fight().config().angryKilled);
  // The unit is already dead, so this loss must leave the killer's anger as it was: one death pays
  // once, however many hits land after it.
  duel.defender().doDecHp(150, &killer, false, nullptr);
  EXPECT_EQ(killer.getAngry(), duel.arena.fight().config().angryKilled);
}

TEST(Damage, HealsCapAtTheMaximumAndNegativeHealsHurt) {
  Duel duel({{1, 1000}});
  BattleUnitBase& unit = duel.defender();
  // 980 + 50 would be 1030, so the heal stops at 1000. The negative heal then takes 30 from the
  // full 1000.
  unit.doDecHp(20, nullptr, false, nullptr);
  unit.doAddHp(50);
  EXPECT_EQ(unit.getHp(), 1000);
  unit.doAddHp(-30);
  EXPECT_EQ(unit.getHp(), 970);
}

TEST(Damage, AngerFromLossesAndTheBackupShare) {
  Arena arena({ArenaUnit{.id = 1, .side = 1, .x = 300, .attrs = {{1, 2000}, {31, 0}}},
               ArenaUnit{.id = 2, .side = 1, .attrs = {{31, 0}}, .backup = true},
               ArenaUnit{.id = 3, .side = 2, .x = 700}});
  BattleUnitBase& front = arena.unit(1, 1);
  BattleUnitBase& backup = arena.unit(1, 2);
  // The front unit gains 250 from the 500. The backup gets a third of that gain and not of the
  // 500: 250 / 3 is 83.33, rounded up to 84.
  front.addAngry(500, true);
  EXPECT_EQ(front.getAngry(), 250);
  EXPECT_EQ(backup.getAngry(), 84);  // ceil(250 / 3)
}

}  // namespace
}  // namespace hm
