// The guild boss's fight as the realm sends it: the boss, its health on the scene's boss bar,
// stands clear of the fight's top band at every window shape, whatever clip it plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "BattleSceneFixture.h"
#include "app/models/Role.h"
#include "app/views/battle/BattleStage.h"
#include "app/views/battle/BattleTables.h"
#include "battle/BattleUnitBase.h"
#include "battle/FightCore.h"
#include "engine/Director.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Widget.h"
#include "tables/HeroCatalog.h"

namespace hm::test {
namespace {

constexpr const char* kBossSkin = "BossGuild";

// The highest point the figure draws now, in window points.
float drawnTop(SkeletonNode& figure) {
  Skeleton* skeleton = figure.skeleton();
  if (!skeleton) return -std::numeric_limits<float>::infinity();
  const SkeletonData& rig = skeleton->data();
  const float s = figure.loadScale();
  const Affine root =
      Affine::translation(-rig.originX * s, -rig.originY * s) * Affine::scaling(s, s);
  const Affine world = figure.worldTransform() * root;
  float top = -std::numeric_limits<float>::infinity();
  for (size_t slot = 0; slot < skeleton->slots().size(); ++slot) {
    const SlotPose& pose = skeleton->slots()[slot];
    if (!pose.attachment || pose.color.a <= 0) continue;
    Vec2 corners[4];
    if (!skeleton->attachmentCorners(static_cast<int>(slot), corners)) continue;
    for (const Vec2& corner : corners) top = std::max(top, world.apply(corner).y);
  }
  return top;
}

class GuildBossFight : public BattleScene {
 protected:
  // The boss as the realm fields it: its own row among the hero table's bosses, health shown
  // on the scene's bar.
  BattleRecord bossFight() {
    const HeroCatalog& heroes = *BattleTables::heroes(role().data());
    int boss = 0;
    for (int id = 300; id <= 399 && !boss; ++id) {
      const HeroRow* row = heroes.hero(id);
      if (row && row->getSkin() == kBossSkin) boss = id;
    }
    EXPECT_NE(boss, 0) << "the guild boss has a row of its own";
    BattleRecord record = duel({1, 2, 3}, {boss}, 30, 40);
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

}  // namespace
}  // namespace hm::test
