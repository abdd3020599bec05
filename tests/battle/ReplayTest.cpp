// Recorded routes: what each kind does, and the faults a replay used to have.
#include "battle/BuffBase.h"
#include "battle/SkillBase.h"
#include "battle/support/Arena.h"
#include "tables/HeroRow.h"
#include "tables/SkillRow.h"

namespace hm {
namespace {

using test::Arena;
using test::ArenaUnit;

RouteEntry entry(RouteKind kind, int frame) {
  RouteEntry e;
  e.kind = kind;
  e.code = static_cast<int>(kind);
  e.frame = frame;
  return e;
}

RouteEntry walk(int frame, int duration, double step) {
  RouteEntry e = entry(RouteKind::Walk, frame);
  e.duration = duration;
  e.step = step;
  return e;
}

RouteEntry hit(int frame, double damage, int attacker = 1) {
  RouteEntry e = entry(RouteKind::Hit, frame);
  e.amount = damage;
  e.other = UnitRef{attacker, 1};
  return e;
}

RouteEntry buff(int frame, int id, int casterIndex, int skillId, std::optional<int> end) {
  RouteEntry e = entry(RouteKind::Buff, frame);
  e.buffId = id;
  e.other = UnitRef{casterIndex, 1};
  e.skillId = skillId;
  e.endFrame = end;
  return e;
}

TEST(Replay, KindsActAtTheirFramesInListOrder) {
  RouteEntry heal = entry(RouteKind::Heal, 6);
  heal.amount = 40;
  RouteEntry late = heal;
  late.frame = 40;
  RouteEntry run = entry(RouteKind::Run, 20);
  run.duration = 10;
  run.step = -8;
  // A removal ends the walk of its frame: the heal after it on frame 40 never acts.
  Arena arena({ArenaUnit{.id = 1, .side = 1, .x = 100, .routes = std::vector<RouteEntry>{}},
               ArenaUnit{.id = 2,
                         .side = 2,
                         .x = 900,
                         .attrs = {{1, 1000}},
                         .routes = std::vector<RouteEntry>{walk(3, 5, 3), hit(5, 300), heal, run,
                                                           entry(RouteKind::Unknown, 30),
                                                           entry(RouteKind::Removal, 40), late}}},
              BattleType::Arena, 1, false);
  BattleUnitBase& unit = arena.unit(2, 1);
  arena.frames(2);
  EXPECT_EQ(unit.getPositionX(), 900);
  arena.frames(5);  // frames 3 to 7: a walk of 3 on frames 3 to 7, the hit on 5, the heal on 6
  EXPECT_EQ(unit.getPositionX(), 900 - 15);
  EXPECT_EQ(unit.getHp(), 740);
  arena.frames(23);  // to frame 30: the run moves 80 over frames 20 to 29
  EXPECT_EQ(unit.getPositionX(), 900 - 15 - 80);
  EXPECT_EQ(unit.getPositionY(), unit.getCrossPoint(unit.getPositionX()).y);
  arena.frames(10);
  EXPECT_TRUE(unit.left());
  EXPECT_EQ(unit.getHp(), 740);
}

// A lethal hit kills on its frame, and pays the kill bonus only to an attacker it names
// through one of that attacker's skills: a hit with skill id 0 has no attacker.
TEST(Replay, ALethalHitKillsAndALaterDeathChangesNothing) {
  const int mainSkill = test::catalog().hero(1)->getMainSkill()->getId();
  const struct {
    const char* name;
    int skillId;
    bool paid;
  } cases[] = {{"named by the attacker's skill", mainSkill, true}, {"skill id 0", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RouteEntry lethal = hit(5, 500);
    lethal.skillId = c.skillId;
    Arena arena(
        {ArenaUnit{
             .id = 1, .side = 1, .x = 100, .attrs = {{31, 0}}, .routes = std::vector<RouteEntry>{}},
         ArenaUnit{.id = 2,
                   .side = 2,
                   .x = 900,
                   .attrs = {{1, 300}},
                   .routes = std::vector<RouteEntry>{lethal, entry(RouteKind::Death, 9)}},
         ArenaUnit{.id = 3, .side = 2, .x = 950, .routes = std::vector<RouteEntry>{}}},
        BattleType::Arena, 1, false);
    arena.frames(5);
    EXPECT_TRUE(arena.unit(2, 1).isDie());
    EXPECT_EQ(arena.unit(1, 1).getAngry(), c.paid ? arena.fight().config().angryKilled : 0);
    arena.frames(10);
    EXPECT_EQ(arena.unit(2, 1).getHp(), -200);
  }
}

TEST(Replay, EachUnitStepsOnceAFrameWhenItSwapsDuringItsOwnStep) {
  // The front unit swaps on frame 3; its backup heals on frame 3. Stepped twice, the outgoing
  // unit would replay its switch again and swap back, and the incoming one would miss its heal.
  RouteEntry swap = entry(RouteKind::Switch, 3);
  swap.flag = true;
  swap.x = 200;
  RouteEntry heal = entry(RouteKind::Heal, 3);
  heal.amount = 10;
  Arena arena(
      {ArenaUnit{.id = 1, .side = 1, .x = 100, .routes = std::vector<RouteEntry>{swap}},
       ArenaUnit{.id = 2, .side = 1, .backup = true, .routes = std::vector<RouteEntry>{heal}},
       ArenaUnit{.id = 3, .side = 2, .x = 900, .routes = std::vector<RouteEntry>{}}},
      BattleType::Arena, 1, false);
  BattleUnitBase& incoming = arena.unit(1, 2);
  incoming.doDecHp(50, nullptr, false, nullptr);
  const double wounded = incoming.getHp();
  arena.frames(3);
  const Player& line = *arena.fight().getAttack().lines().front();
  EXPECT_EQ(line.frontAt(1), &incoming);
  EXPECT_EQ(line.backupAt(1), &arena.unit(1, 1));
  EXPECT_EQ(incoming.getHp(), wounded + 10);
}

TEST(Replay, RecordedBuffsNeitherRollNorEndEarly) {
  // Buff 2 (the stun) is a debuff; a unit that resists 99% would refuse it in a live fight.
  // Skill 11 of hero 1 places it. The second entry refreshes it with a later end.
  Arena arena(
      {ArenaUnit{.id = 1, .side = 1, .x = 100, .routes = std::vector<RouteEntry>{}},
       ArenaUnit{.id = 2,
                 .side = 2,
                 .x = 900,
                 .attrs = {{37, 99}},
                 .routes = std::vector<RouteEntry>{buff(2, 2, 1, 11, 20), buff(10, 2, 1, 11, 40)}}},
      BattleType::Arena, 1, false);
  BattleUnitBase& unit = arena.unit(2, 1);
  arena.frames(2);
  EXPECT_TRUE(unit.has(UnitStatus::Blackout)) << "a recorded debuff is taken without a roll";
  arena.frames(25);  // frame 27: past the first entry's end, before the refresh's
  EXPECT_TRUE(unit.has(UnitStatus::Blackout));
  EXPECT_EQ(unit.getBuffs().size(), 1u);
  arena.frames(14);  // frame 41
  EXPECT_FALSE(unit.has(UnitStatus::Blackout));
  EXPECT_TRUE(unit.getBuffs().empty());
}

TEST(Replay, ACastWhoseSummonsAreUsedUpSummonsNothing) {
  // Hero 14's skill 143 calls up a phantom at its attack frame; the entry recorded none.
  RouteEntry cast = entry(RouteKind::Cast, 2);
  cast.skillId = 143;
  cast.targets = {UnitRef{1, 1}};
  Arena arena({ArenaUnit{.id = 14, .side = 1, .x = 100, .routes = std::vector<RouteEntry>{cast}},
               ArenaUnit{.id = 2, .side = 2, .x = 900, .routes = std::vector<RouteEntry>{}}},
              BattleType::Arena, 1, false);
  arena.frames(60);
  EXPECT_TRUE(arena.unit(1, 1).getPets().empty());
}

TEST(Replay, StatusesAndPlacement) {
  RouteEntry hide = entry(RouteKind::Status, 3);
  hide.status = static_cast<int>(UnitStatus::Disappear);
  hide.flag = true;
  RouteEntry show = hide;
  show.frame = 6;
  show.flag = false;
  RouteEntry place = entry(RouteKind::Place, 4);
  place.amount = 640;
  Arena arena(
      {ArenaUnit{.id = 1, .side = 1, .x = 100, .routes = std::vector<RouteEntry>{}},
       ArenaUnit{
           .id = 2, .side = 2, .x = 900, .routes = std::vector<RouteEntry>{hide, place, show}}},
      BattleType::Arena, 1, false);
  Troop& defenders = arena.fight().getDefence();
  arena.frames(4);
  EXPECT_FALSE(arena.unit(2, 1).canBeAttacked());
  EXPECT_EQ(defenders.getFirstHero(), nullptr);
  EXPECT_EQ(arena.unit(2, 1).getPositionX(), 640);
  arena.frames(2);
  EXPECT_TRUE(arena.unit(2, 1).canBeAttacked());
  EXPECT_EQ(defenders.getFirstHero(), &arena.unit(2, 1));
}

}  // namespace
}  // namespace hm
