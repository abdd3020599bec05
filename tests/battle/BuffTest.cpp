// Buffs and halos: shields, stacks, periodic timing, resistance, conditions and halo copies.
#include "battle/BuffBase.h"
#include "battle/HaloBase.h"
#include "battle/HurtObject.h"
#include "battle/ScriptRegistry.h"
#include "battle/SkillBase.h"
#include "battle/Troop.h"
#include "battle/support/Arena.h"

namespace hm {
namespace {

using test::Arena;
using test::ArenaUnit;

std::shared_ptr<BuffBase> make(int id, int level, SkillBase& skill, bool hurt = false) {
  const BuffRow& row = *test::catalog().buff(id);
  return std::make_shared<BuffBase>(row, level, skill, hurt ? skill.makeHurtObject() : nullptr,
                                    nullptr);
}

struct Pair {
  Pair()
      : arena({ArenaUnit{.id = 12, .side = 1, .x = 300, .attrs = {{1, 10000}}},
               ArenaUnit{.id = 5, .side = 2, .x = 900, .attrs = {{1, 5000}}, .bare = true}}) {}
  BattleUnitBase& caster() { return arena.unit(1, 1); }
  BattleUnitBase& target() { return arena.unit(2, 1); }
  SkillBase& skill() { return *caster().getAttack(); }
  Arena arena;
};

TEST(Buffs, ShieldsAbsorbLastAttachedFirstAndBreak) {
  Pair pair;
  BattleUnitBase& unit = pair.target();
  // Buff 9 is a shield of a share of the caster's maximum hit points (8% at level 1: 800).
  make(9, 1, pair.skill())->addTo(unit);
  make(9, 1, pair.skill())->addTo(unit);  // the same id only restarts: one shield of 800
  ASSERT_EQ(unit.getBuffs().size(), 1u);
  EXPECT_TRUE(unit.doHurt(1000.0, 1, nullptr));
  EXPECT_EQ(unit.getHp(), 4800);
  EXPECT_TRUE(unit.getBuffs()[0]->isEnd());
  unit.removeMarkedAndEndBuff();
  EXPECT_TRUE(unit.getBuffs().empty());
}

TEST(Buffs, StacksApplyOnceEachAndAreUndoneTogether) {
  Pair pair;
  BattleUnitBase& unit = pair.target();
  const double defence = unit.attr(25);
  // Buff 37 stacks up to four times, +4 physical defence percent each at level 1.
  for (int i = 0; i < 5; ++i) make(37, 1, pair.skill())->addTo(unit);
  ASSERT_EQ(unit.getBuffs().size(), 1u);
  EXPECT_EQ(unit.getBuffs()[0]->getOverlay(), 4);
  EXPECT_EQ(unit.attr(25), defence + 16);
  EXPECT_EQ(unit.getBuffAmount(37), 4);
  unit.removeAllBuff();
  EXPECT_EQ(unit.attr(25), defence);
}

TEST(Buffs, DurationsAndPeriodicTicks) {
  Pair pair;
  BattleUnitBase& unit = pair.target();
  // Poison (10): 150 frames, a tick every 30 frames; it ends on its 151st frame after the
  // fifth tick.
  make(10, 1, pair.skill(), true)->addTo(unit);
  int ticks = 0;
  double hp = unit.getHp();
  int frames = 0;
  while (!unit.getBuffs().empty() && frames < 400) {
    unit.tickBuffs(++frames);
    if (unit.getHp() < hp) ++ticks;
    hp = unit.getHp();
  }
  EXPECT_EQ(frames, 151);
  EXPECT_EQ(ticks, 5);
}

TEST(Buffs, DebuffResistanceRefusesWithoutADrawAtAHundred) {
  Pair pair;
  BattleUnitBase& unit = pair.target();
  unit.attributes()[37] = 100;
  Random before = pair.arena.fight().rules();
  make(2, 1, pair.skill())->addTo(unit);
  EXPECT_TRUE(unit.getBuffs().empty());
  EXPECT_EQ(before.next(), pair.arena.fight().rules().next());
  unit.attributes()[37] = 0;
  make(2, 1, pair.skill())->addTo(unit);
  EXPECT_TRUE(unit.has(UnitStatus::Blackout));
  EXPECT_EQ(before.next(), pair.arena.fight().rules().next()) << "0 makes no draw either";
}

TEST(Buffs, HaloConditionsScaleOnceAtAttachment) {
  // Buff 6 is a unit halo of block scaled by the hpDec condition: full health yields 0 (the
  // data's values), three tenths lost triples them.
  Pair pair;
  BattleUnitBase& unit = pair.caster();
  SkillBase& skill = pair.skill();
  BuffRef ref{test::catalog().buff(6), 1};
  auto full = std::make_shared<HaloBase>(*ref.basic, 1, skill, nullptr, false);
  full->addTo(unit);
  EXPECT_EQ(unit.getAttributeByHalo(17, Presence::Battle), 1);
  unit.removeHalo(6);
  unit.doDecHp(3000, nullptr, false, nullptr);
  auto hurt = std::make_shared<HaloBase>(*ref.basic, 1, skill, nullptr, false);
  hurt->addTo(unit);
  EXPECT_EQ(unit.getAttributeByHalo(17, Presence::Battle), 3);
}

TEST(Buffs, AHaloPresentAtBothPlacesIsHeldOnce) {
  // Hero 12's skill 125 sets up halo 6 (present front and back) on entering the battle, and
  // again when the unit leaves or dies; its holder keeps one copy.
  Pair pair;
  BattleUnitBase& unit = pair.caster();
  SkillBase& skill = *unit.getSkillById(125);
  for (int i = 0; i < 3; ++i) {
    skill.setupHalo(Presence::Battle);
    skill.setupHalo(Presence::Back);
  }
  EXPECT_EQ(unit.getHalos().size(), 1u);
}

TEST(Buffs, TroopHalosCountForEveryUnitOfTheSide) {
  Pair pair;
  // Hero 12's attack slot places nothing; use skill 125's row but hold a side halo (buff 3).
  BuffRef ref{test::catalog().buff(3), 2};
  auto halo = std::make_shared<HaloBase>(*ref.basic, 2, pair.skill(), nullptr, false);
  halo->addTo(pair.arena.fight().getAttack());
  EXPECT_EQ(pair.caster().getAttributeByHalo(25, Presence::Battle), 6);
  EXPECT_EQ(pair.target().getAttributeByHalo(25, Presence::Battle), 0);
  pair.arena.fight().getAttack().removeHalo(3);
  EXPECT_EQ(pair.caster().getAttributeByHalo(25, Presence::Battle), 0);
}

}  // namespace
}  // namespace hm

namespace hm {
namespace {

TEST(Buffs, ThePackagesOwnBuffClassesCountUnscaledFrames) {
  Pair pair;
  BattleUnitBase& unit = pair.target();
  pair.arena.fight().config().timeScale = 2;  // they ignore it
  const ScriptRegistry& scripts = ScriptRegistry::builtIn();
  // Buff 1 lasts 150 frames: the duration class ends it on its 151st tick, from -1.
  auto lasting = (*scripts.buff("Bear", "BuffDuration"))(*test::catalog().buff(1), 1, pair.skill(),
                                                         nullptr, nullptr);
  lasting->addTo(unit);
  int frames = 0;
  while (!unit.getBuffs().empty() && frames < 400) unit.tickBuffs(++frames);
  EXPECT_EQ(frames, 151);
  // Poison (10) ticks every 30 frames; with a tick count of 0 the tick class ends at once.
  auto ticking = (*scripts.buff("Witch", "BuffTick"))(*test::catalog().buff(10), 1, pair.skill(),
                                                      pair.skill().makeHurtObject(), nullptr);
  ticking->addTo(unit);
  unit.tickBuffs(++frames);
  EXPECT_TRUE(unit.getBuffs().empty());
}

}  // namespace
}  // namespace hm
