// The guild boss's fight as the realm sends it: the boss, its health on the scene's boss bar,
// stands clear of the fight's top band at every window shape, whatever clip it plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "BattleSceneFixture.h"
#include "app/frame/AppBase.h"
#include "app/frame/TextTables.h"
#include "app/models/Role.h"
#include "app/views/battle/BattleSettlement.h"
#include "app/views/battle/BattleStage.h"
#include "app/views/battle/BattleTables.h"
#include "battle/BattleUnitBase.h"
#include "battle/FightCore.h"
#include "engine/Director.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Widget.h"
#include "support/Journey.h"
#include "tables/HeroCatalog.h"

namespace hm::test {
namespace {

constexpr const char* kBossSkin = "BossGuild";

// The box the figure draws now, in window points.
Rect drawnBox(SkeletonNode& figure) {
  Skeleton* skeleton = figure.skeleton();
  if (!skeleton) return {};
  const SkeletonData& rig = skeleton->data();
  const float s = figure.loadScale();
  const Affine root =
      Affine::translation(-rig.originX * s, -rig.originY * s) * Affine::scaling(s, s);
  const Affine world = figure.worldTransform() * root;
  constexpr float kInf = std::numeric_limits<float>::infinity();
  float left = kInf, bottom = kInf, right = -kInf, top = -kInf;
  for (size_t slot = 0; slot < skeleton->slots().size(); ++slot) {
    const SlotPose& pose = skeleton->slots()[slot];
    if (!pose.attachment || pose.color.a <= 0) continue;
    Vec2 corners[4];
    if (!skeleton->attachmentCorners(static_cast<int>(slot), corners)) continue;
    for (const Vec2& corner : corners) {
      const Vec2 at = world.apply(corner);
      left = std::min(left, at.x);
      right = std::max(right, at.x);
      bottom = std::min(bottom, at.y);
      top = std::max(top, at.y);
    }
  }
  if (left > right) return {};
  return {left, bottom, right - left, top - bottom};
}

Rect united(const Rect& a, const Rect& b) {
  if (a.width <= 0) return b;
  const float l = std::min(a.left(), b.left());
  const float d = std::min(a.bottom(), b.bottom());
  return {l, d, std::max(a.right(), b.right()) - l, std::max(a.top(), b.top()) - d};
}

float drawnTop(SkeletonNode& figure) {
  const Rect box = drawnBox(figure);
  return box.width > 0 ? box.top() : -std::numeric_limits<float>::infinity();
}

class GuildBossFight : public BattleScene {
 protected:
  // The boss as the realm fields it: its own row among the hero table's bosses, health shown
  // on the scene's bar.
  BattleRecord bossFight(int heroLevel = 30, int bossLevel = 40) {
    const HeroCatalog& heroes = *BattleTables::heroes(role().data());
    int boss = 0;
    for (int id = 300; id <= 399 && !boss; ++id) {
      const HeroRow* row = heroes.hero(id);
      if (row && row->getSkin() == kBossSkin) boss = id;
    }
    EXPECT_NE(boss, 0) << "the guild boss has a row of its own";
    BattleRecord record = duel({1, 2, 3}, {boss}, heroLevel, bossLevel);
    record.defences[0].list[0].extra = Value{{"hp", "ui"}};
    record.defences[0].list[0].x.reset();
    return record;
  }
};

TEST_F(GuildBossFight, TheBossStandsClearOfTheTopBandAtEveryWindowShape) {
  struct Window {
    int width, height;
  };
  for (const Window window : {Window{960, 640}, {960, 720}, {1136, 640}, {1496, 640}}) {
    Director::instance().resizeOffscreen(window.width, window.height);
    const std::string size = std::to_string(window.width) + "x" + std::to_string(window.height);
    enter(BattleType::BossGuildBoss, bossFight());
    waitForLoading();
    ASSERT_NE(battle()->fight(), nullptr) << size;
    const BattleUnitBase* boss = nullptr;
    for (const auto& unit : battle()->fight()->units()) {
      if (unit->getSide() != 1) boss = unit.get();
    }
    ASSERT_NE(boss, nullptr) << size;
    const float band = battle()->widget("topBar")->worldBounds().y;
    float highest = -std::numeric_limits<float>::infinity();
    for (int frame = 0; frame < 450 && !battle()->stopped(); frame += 5, step(5)) {
      SoldierSprite* sprite = battle()->stage()->spriteOf(*boss);
      if (!sprite || !sprite->getSkeletonNode() || boss->isDie()) break;
      if (frame == 60) shoot("guild_boss_fight_" + size + ".png");
      highest = std::max(highest, drawnTop(*sprite->getSkeletonNode()));
    }
    EXPECT_GT(highest, 0) << size << ": the boss was looked at";
    EXPECT_LE(highest, band) << size << ": the boss reaches into the top band";
  }
}

// The world boss, the dragon, as "boss.fight" fields it: the whole figure stays inside the
// window and below the boss bar at every window shape, whatever clip it plays.
TEST_F(GuildBossFight, TheDragonFitsTheFieldBelowItsHealthBarAtEveryWindowShape) {
  constexpr int kDragon = 300;
  for (const Size window : kWindowShapes) {
    Director::instance().resizeOffscreen(static_cast<int>(window.width),
                                         static_cast<int>(window.height));
    const std::string size = shapeName(window);
    BattleRecord record = duel({1, 2, 3}, {kDragon}, 30, 40);
    record.defences[0].list[0].extra = Value{{"hp", "ui"}};
    record.defences[0].list[0].x.reset();
    enter(BattleType::BossFixed, record);
    waitForLoading();
    const BattleUnitBase* boss = nullptr;
    for (const auto& unit : battle()->fight()->units()) {
      if (unit->getSide() != 1) boss = unit.get();
    }
    ASSERT_NE(boss, nullptr) << size;
    const float bar = battle()->widget("pb_boss_hp")->worldBounds().y;
    const float width = Director::instance().visibleSize().width;
    Rect seen;
    for (int frame = 0; frame < 450 && !battle()->stopped(); frame += 5, step(5)) {
      SoldierSprite* sprite = battle()->stage()->spriteOf(*boss);
      if (!sprite || !sprite->getSkeletonNode() || boss->isDie()) break;
      if (frame == 60) shoot("world_boss_fight_" + size + ".png");
      // A cast's zoom draws the whole field larger for a moment.
      if (battle()->stage()->zooming()) continue;
      const Rect box = drawnBox(*sprite->getSkeletonNode());
      if (box.width <= 0) continue;
      seen = united(seen, box);
    }
    ASSERT_GT(seen.width, 0) << size << ": the dragon was looked at";
    EXPECT_LE(seen.top(), bar) << size << ": the dragon reaches under its health bar";
    EXPECT_GE(seen.left(), 0) << size << ": the dragon sticks out on the left";
    EXPECT_LE(seen.right(), width) << size << ": the dragon sticks out on the right";
  }
}

// A boss run is for the damage it deals: one that leaves the boss standing ends in the result
// window with the damage as its word, not a defeat.
TEST_F(GuildBossFight, ARunThatLeavesTheBossStandingEndsWithItsDamageNotADefeat) {
  struct Run {
    BattleType type;
    int boss;
  };
  for (const Run run : {Run{BattleType::BossFixed, 300}, Run{BattleType::BossGuildBoss, 0}}) {
    BattleRecord record = run.boss ? duel({1, 2, 3}, {run.boss}, 1, 60) : bossFight(1, 60);
    record.defences[0].list[0].extra = Value{{"hp", "ui"}};
    enter(run.type, record, Value::record(), "mainView", Value{{"damage", 4321}});
    waitForLoading();
    fightToTheEnd(9000);
    EXPECT_EQ(battle()->settlement()->win(), 0);
    stepUntil([this] { return screen("BattleResultLoseView") && showing("btnClose"); }, 300,
              "the result window");
    const TextTables& texts = app().texts();
    EXPECT_EQ(textOf("lblTitle"), texts.tip("BOSS_FIGHT_OVER"));
    EXPECT_NE(textOf("lblTitle"), *texts.uiText("BattleResultLoseView", "lblTitle"));
    EXPECT_EQ(textOf("lblDamage"), "本次造成伤害：4321");
    step(40);  // the banner has dropped in
    shoot(std::string("boss_run_end_") + (run.boss ? "world" : "guild") + ".png");
    tap("btnClose");
    stepUntil([this] { return screen("mainView") != nullptr; }, 120, "the hub");
  }
}

}  // namespace
}  // namespace hm::test
