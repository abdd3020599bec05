// The cast timeline: release counts, attack and hit frames at a speed ratio, anger, cooldowns.
#include "battle/SkillBase.h"
#include "battle/support/Arena.h"
#include "battle/support/EventLog.h"

namespace hm {
namespace {

using test::Arena;
using test::ArenaUnit;

// Hero 2's main skill (21): attack frame 12, six attacks at 0, 7, 14, 21, 28 and 35.
struct Combo {
  explicit Combo(test::EventLog* log = nullptr)
      : arena({ArenaUnit{.id = 2, .side = 1, .x = 300, .attrs = {{31, 1000}}},
               ArenaUnit{.id = 30, .side = 2, .x = 380, .attrs = {{1, 1000000}}, .bare = true}},
              BattleType::Arena, 1, true, log) {
    if (log) log->bind(arena.fight());
  }
  BattleUnitBase& caster() { return arena.unit(1, 1); }
  BattleUnitBase& target() { return arena.unit(2, 1); }
  SkillBase& main() { return *caster().getMainSkill(); }
  Arena arena;
};

TEST(SkillCast, AttacksComeAtTheirScaledFramesAndEndOnTime) {
  test::EventLog log;
  Combo combo(&log);
  combo.caster().doSkill(combo.main(), nullptr);
  combo.arena.frames(80);
  std::vector<int> frames;
  for (const auto& loss : log.losses[&combo.target()]) frames.push_back(loss.frame);
  // Cast started before frame 1: attack frame f lands on frame f.
  EXPECT_EQ(frames, (std::vector<int>{12, 19, 26, 33, 40, 47}));
  EXPECT_TRUE(combo.main().isCompleted());
}

TEST(SkillCast, ASpeedChangeMidCastNeitherLosesNorRepeatsAttacks) {
  test::EventLog log;
  Combo combo(&log);
  combo.caster().doSkill(combo.main(), nullptr);
  combo.arena.frames(20);            // two attacks landed
  combo.caster().setAttackRatio(2);  // the pending frames now fall behind the tick count
  combo.arena.frames(40);
  EXPECT_EQ(log.losses[&combo.target()].size(), 6u);
}

TEST(SkillCast, CastLengthFollowsTheRatio) {
  // 70 frames: ticks 1 to 70 at ratio 1; at ratio 2 the cast stops on tick 36.
  Combo combo;
  combo.caster().setAttackRatio(2);
  combo.caster().doSkill(combo.main(), nullptr);
  combo.arena.frames(35);
  EXPECT_FALSE(combo.main().isCompleted());
  combo.arena.frames(1);
  EXPECT_TRUE(combo.main().isCompleted());
}

TEST(SkillCast, AMainSkillStoppedBeforeItsFirstAttackGivesItsAngerBack) {
  Combo combo;
  BattleUnitBase& caster = combo.caster();
  caster.clearAngry();
  caster.doSkill(combo.main(), nullptr);
  combo.arena.frames(5);
  caster.setStatus(static_cast<int>(UnitStatus::Blackout));
  EXPECT_EQ(caster.getAngry(), combo.arena.fight().config().MAX_ANGRY);
  // Stopped after its first attack, nothing comes back.
  caster.clearStatus(static_cast<int>(UnitStatus::Blackout));
  caster.clearAngry();
  caster.doSkill(combo.main(), nullptr);
  combo.arena.frames(15);
  caster.setStatus(static_cast<int>(UnitStatus::Blackout));
  EXPECT_EQ(caster.getAngry(), 0);
}

TEST(SkillCast, ReleaseCountsMoveOnByTheInterval) {
  // Skills 1 to 4 draw first due counts 1 to 4; a skill with interval R is next due R later.
  Combo combo;
  BattleUnitBase& caster = combo.caster();
  SkillBase& strike = *caster.getSkillByIndex(1);  // skill 22
  const int interval = strike.getLevelData().getRound();
  ASSERT_GT(interval, 0);
  SkillBase& attack = *caster.getAttack();
  int firstDue = 0;
  for (int casts = 0; casts < 5; ++casts) {
    if (strike.canRelease()) {
      firstDue = caster.getAttackTimes();
      break;
    }
    caster.doSkill(attack, nullptr);
  }
  ASSERT_GE(firstDue, 1);
  ASSERT_LE(firstDue, 4);
  caster.doSkill(strike, nullptr);
  const int after = caster.getAttackTimes();
  EXPECT_FALSE(strike.canRelease());
  while (caster.getAttackTimes() < firstDue + interval) caster.doSkill(attack, nullptr);
  EXPECT_TRUE(strike.canRelease());
  EXPECT_EQ(after, firstDue + 1);
}

TEST(SkillCast, CooldownsCountDrawnFramesAlsoWhilePaused) {
  // Skill 185 of hero 18 has a cooldown of 900 frames.
  Arena arena({ArenaUnit{.id = 18, .side = 1, .x = 300, .skillLevel = 1},
               ArenaUnit{.id = 2, .side = 2, .x = 900}});
  SkillBase& guard = *arena.unit(1, 1).getSkillById(185);
  ASSERT_TRUE(guard.start());
  EXPECT_FALSE(guard.canRelease());
  arena.loop().setPaused(true);
  arena.frames(900);
  EXPECT_EQ(guard.cooldown(), 0);
  EXPECT_EQ(arena.loop().frame(), 0) << "the battle's frames stood still";
}

TEST(SkillCast, ShakeFramesAreUnscaled) {
  // Hero 1's main (11) shakes at frame 28 of a 60-frame cast; at ratio 2 the cast ends on tick
  // 31 and still reaches frame 28.
  test::EventLog log;
  Arena arena({ArenaUnit{.id = 1, .side = 1, .x = 300}, ArenaUnit{.id = 2, .side = 2, .x = 400}},
              BattleType::Arena, 1, true, &log);
  BattleUnitBase& caster = arena.unit(1, 1);
  caster.setAttackRatio(2.5);  // ends after tick 24
  caster.doSkill(*caster.getMainSkill(), nullptr);
  arena.frames(40);
  EXPECT_EQ(log.shakes, 0);
  caster.setAttackRatio(1);
  caster.doSkill(*caster.getMainSkill(), nullptr);
  arena.frames(40);
  EXPECT_EQ(log.shakes, 1);
}

}  // namespace
}  // namespace hm
