// Projectiles: flight times, passing hits, and what an ended fight lets land.
#include "battle/BattleFlySprite.h"
#include "battle/BulletFactory.h"
#include "battle/Motion.h"
#include "battle/SkillBase.h"
#include "battle/Soldier.h"
#include "battle/support/Arena.h"
#include "battle/support/EventLog.h"

namespace hm {
namespace {

using test::Arena;
using test::ArenaUnit;

TEST(Projectiles, FlyFramesAndTheirZeroSpeedGuard) {
  EXPECT_EQ(BulletFactory::getFlyFrames(300, 30), 10);
  EXPECT_EQ(BulletFactory::getFlyFrames(-301, 30), 11);
  EXPECT_FALSE(BulletFactory::getFlyFrames(300, 0));
}

TEST(Projectiles, APassingShotHitsWhatItCrossesOnce) {
  // Hero 21's skill 212 is a straight javelin; 211 passes through the line at 45 a frame. A
  // time scale of 3 makes each step 3 × 45, far more than the test of "one step ahead" sees.
  test::EventLog log;
  Arena arena({ArenaUnit{.id = 21, .side = 1, .x = 100},
               ArenaUnit{.id = 2, .side = 2, .x = 280, .attrs = {{1, 1000000}}, .bare = true},
               ArenaUnit{.id = 12, .side = 2, .x = 500, .attrs = {{1, 1000000}}, .bare = true},
               ArenaUnit{.id = 18, .side = 2, .x = 1090, .attrs = {{1, 1000000}}, .bare = true}},
              BattleType::Arena, 1, true, &log);
  log.bind(arena.fight());
  arena.fight().config().timeScale = 3;
  BattleUnitBase& lancer = arena.unit(1, 1);
  for (int i = 2; i <= 3; ++i) arena.unit(2, i - 1).setStatus(static_cast<int>(UnitStatus::Tied));
  arena.unit(2, 3).setStatus(static_cast<int>(UnitStatus::Tied));
  lancer.setStatus(static_cast<int>(UnitStatus::Tied));
  lancer.doSkill(*lancer.getMainSkill(), nullptr);
  arena.frames(60);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(log.losses[&arena.unit(2, i)].size(), 1u) << "defender " << i;
  }
}

TEST(Projectiles, APassingShotHitsAUnitExactlyOneStepAheadOnThatFrame) {
  // The shot flies 45 a frame, as fast as skill 211 reckons one step; the unit stands two
  // steps from the muzzle, so after the first frame it is exactly one step ahead.
  constexpr double kStep = 45;
  struct Case {
    int casterSide;
    double casterX;
    double facing;
  };
  for (const Case c : {Case{1, 100, 1}, Case{2, 1000, -1}}) {
    const int other = 3 - c.casterSide;
    test::EventLog log;
    Arena arena({ArenaUnit{.id = 21, .side = c.casterSide, .x = c.casterX},
                 ArenaUnit{.id = 2,
                           .side = other,
                           .x = c.casterX + c.facing * 2 * kStep,
                           .attrs = {{1, 1000000}},
                           .bare = true}},
                BattleType::Arena, 1, true, &log);
    log.bind(arena.fight());
    BattleUnitBase& lancer = arena.unit(c.casterSide, 1);
    BattleUnitBase& target = arena.unit(other, 1);
    lancer.setStatus(static_cast<int>(UnitStatus::Tied));
    target.setStatus(static_cast<int>(UnitStatus::Tied));
    SkillBase& skill = *lancer.getMainSkill();
    ASSERT_EQ(skill.getBasicData().getFlySpeed(), kStep);
    auto shot = std::make_unique<BattleFlySprite>(lancer, skill, 1);
    BulletSpec spec;
    spec.type = BulletType::Pass;
    const auto flight = [&](MotionNode& node) {
      node.x = c.casterX;
      node.y = lancer.getPositionY();
      return Motion::moveTo(c.casterX + c.facing * 20 * kStep, node.y, 20, Ease::linear());
    };
    BattleFlySprite* started = shot.get();
    ASSERT_TRUE(shot->start(ProjectilePicture{}, spec, flight));
    arena.fight().launch(std::move(shot));
    started->enableTick();
    // The flight starts on the frame after the launch.
    for (int i = 0; i < 3 && started->node().x == c.casterX; ++i) arena.frames(1);
    ASSERT_EQ(started->node().x, c.casterX + c.facing * kStep);
    EXPECT_EQ(log.losses[&target].size(), 1u) << "caster side " << c.casterSide;
    arena.frames(10);
    EXPECT_EQ(log.losses[&target].size(), 1u) << "caster side " << c.casterSide;
  }
}

TEST(Projectiles, NothingLandsOnceTheFightIsDecided) {
  test::EventLog log;
  Arena arena({ArenaUnit{.id = 23, .side = 1, .x = 100},
               ArenaUnit{.id = 2, .side = 2, .x = 700, .attrs = {{1, 1000000}}, .bare = true}},
              BattleType::Arena, 1, true, &log);
  BattleUnitBase& archer = arena.unit(1, 1);
  archer.setAttackRange(700);
  archer.doSkill(*archer.getAttack(), nullptr);
  arena.frames(16);  // the arrow is in the air
  ASSERT_FALSE(arena.fight().flyingShots().empty());
  arena.fight().setEnd();
  arena.frames(40);
  EXPECT_TRUE(log.losses[&arena.unit(2, 1)].empty());
}

TEST(Projectiles, AStraightShotTakesItsFlightTime) {
  test::EventLog log;
  Arena arena({ArenaUnit{.id = 23, .side = 1, .x = 100},
               ArenaUnit{.id = 2, .side = 2, .x = 450, .attrs = {{1, 1000000}}, .bare = true}},
              BattleType::Arena, 1, true, &log);
  log.bind(arena.fight());
  BattleUnitBase& archer = arena.unit(1, 1);
  arena.unit(2, 1).setStatus(static_cast<int>(UnitStatus::Tied));
  archer.setStatus(static_cast<int>(UnitStatus::Tied));
  archer.setAttackRange(500);
  archer.doSkill(*archer.getAttack(), nullptr);  // attack frame 14, 35 a frame over 350
  arena.frames(40);
  ASSERT_EQ(log.losses[&arena.unit(2, 1)].size(), 1u);
  EXPECT_EQ(log.losses[&arena.unit(2, 1)][0].frame, 14 + 10);
}

}  // namespace
}  // namespace hm
