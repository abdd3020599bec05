// The per-hero scripts, the ball and the entry from the backup.
#include "battle/BuffBase.h"
#include "battle/Player.h"
#include "battle/SkillBase.h"
#include "battle/Soldier.h"
#include "battle/support/Arena.h"

namespace hm {
namespace {

using test::Arena;
using test::ArenaUnit;

TEST(Scripts, TheWolfTransformsThenHoldsItsFormBuff) {
  Arena arena({ArenaUnit{.id = 13, .side = 1, .x = 300}, ArenaUnit{.id = 2, .side = 2, .x = 900}});
  BattleUnitBase& wolf = arena.unit(1, 1);
  SkillBase& form = *wolf.getMainSkill();
  wolf.doSkill(form, nullptr);
  EXPECT_TRUE(wolf.isTransform());
  EXPECT_FALSE(wolf.canBeAttacked());
  arena.frames(61);
  EXPECT_FALSE(wolf.isTransform()) << "the end event ends the transformation";
  ASSERT_NE(wolf.getBuff(21), nullptr) << "the hit frame follows the end event";
  // A new cast while the form lasts only restarts it.
  EXPECT_TRUE(form.start());
  EXPECT_FALSE(wolf.isTransform());
}

TEST(Scripts, AWolfCastStoppedBeforeItsAttackFrameLeavesItTargetable) {
  Arena arena({ArenaUnit{.id = 13, .side = 1, .x = 300}, ArenaUnit{.id = 2, .side = 2, .x = 900}});
  BattleUnitBase& wolf = arena.unit(1, 1);
  wolf.doSkill(*wolf.getMainSkill(), nullptr);
  arena.frames(3);
  wolf.setStatus(static_cast<int>(UnitStatus::Blackout));
  EXPECT_FALSE(wolf.isTransform());
  EXPECT_TRUE(wolf.canBeAttacked());
}

TEST(Scripts, TheMagicHeroRecallsItsCopiesWithAHeal) {
  Arena arena({ArenaUnit{.id = 14, .side = 1, .x = 300, .skillLevel = 3, .attrs = {{1, 5000}}},
               ArenaUnit{.id = 2, .side = 2, .x = 700}});
  BattleUnitBase& magic = arena.unit(1, 1);
  for (int slot : {3, 4, 4}) {  // skills 143 and 144; a forced start skips their due counts
    static_cast<Soldier&>(magic).test_skill(slot - 1);
    arena.frames(45);
  }
  ASSERT_EQ(magic.getPets().size(), 3u);
  magic.doDecHp(3000, nullptr, false, nullptr);
  // Skill 145 at level 3: cure 10, three copies, maximum 5000: a heal of 1500.
  magic.getSkillById(145)->eventOnLeaveBattle();
  EXPECT_TRUE(magic.getPets().empty());
  EXPECT_EQ(magic.getHp(), 3500);
}

TEST(Scripts, TheWidowIsDrawnBehindHerTargetAndBack) {
  Arena arena({ArenaUnit{.id = 9, .side = 2, .x = 800}, ArenaUnit{.id = 2, .side = 1, .x = 300}});
  BattleUnitBase& widow = arena.unit(2, 1);
  arena.unit(1, 1).setStatus(static_cast<int>(UnitStatus::Tied));  // her target stands still
  static_cast<Soldier&>(widow).test_skill(1);                      // skill 92
  arena.frames(12);
  // Side 2 faces left: she is drawn 100 to the left of her target; she herself stays.
  EXPECT_EQ(widow.getSpritePosition().x, 200);
  EXPECT_EQ(widow.getPositionX(), 800);
  arena.frames(29);  // the cast ends after its 40th frame
  EXPECT_EQ(widow.getSpritePosition().x, widow.getPositionX());
}

TEST(Scripts, AnEntryEndsBehindTheLeaderAndUnlocksAtAWall) {
  // A swap without a target in reach: the incoming unit stops at the arena's wall and that
  // unlocks the battle, which a player's switch had paused.
  Arena arena(
      {ArenaUnit{.id = 1, .side = 1, .x = 600}, ArenaUnit{.id = 2, .side = 1, .backup = true},
       ArenaUnit{.id = 3, .side = 2, .x = 5000}},
      BattleType::Arena, 1, false);
  arena.frames(1);
  ASSERT_TRUE(
      arena.fight().switchHero(1, true, nullptr, false, std::nullopt, true).value_or(false));
  EXPECT_TRUE(arena.fight().isPause());
  arena.frames(200);
  EXPECT_FALSE(arena.fight().isPause());
  EXPECT_FALSE(arena.unit(1, 2).isMoveToBattle());
}

TEST(Scripts, AKilledBallBurstsOnItsOwnSideAndGoes) {
  // Goblin sappers (443) plant seed balls (458) among their enemies: a seed joins the enemy's
  // line, and when struck it bursts on that line.
  Arena arena({ArenaUnit{.id = 443, .side = 2, .x = 700, .skillLevel = 3},
               ArenaUnit{.id = 2, .side = 1, .x = 300, .attrs = {{1, 100000}}}});
  BattleUnitBase& sapper = arena.unit(2, 1);
  static_cast<Soldier&>(sapper).test_skill(1);  // skill 4432
  arena.frames(20);
  const Player& line = *arena.fight().getAttack().lines().front();
  ASSERT_EQ(line.getHeros().size(), 2u);
  BattleUnitBase& seed = *line.getHeros()[1];
  EXPECT_EQ(seed.getId(), 458);
  const double hp = arena.unit(1, 1).getHp();
  seed.doDecHp(10, &sapper, false, nullptr);
  EXPECT_FALSE(seed.isDie()) << "a ball never falls in the base's sense";
  arena.frames(40);
  EXPECT_LT(arena.unit(1, 1).getHp(), hp);
  EXPECT_EQ(line.getHeros().size(), 1u);
}

}  // namespace
}  // namespace hm
