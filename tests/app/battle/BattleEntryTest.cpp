// Heroes entering a fight on a narrow window: once in their places, every one shows whole,
// however far behind the leader a ranged hero stands.
#include <gtest/gtest.h>

#include "BattleSceneFixture.h"
#include "app/views/battle/BattleFraming.h"
#include "battle/BattleUnitBase.h"
#include "battle/FightCore.h"
#include "engine/Director.h"
#include "engine/ui/Widget.h"

namespace hm::test {
namespace {

// Checks that heroes and owner panels stay whole on screen in windows of several shapes. The
// framing arithmetic is tested alone first: the slide wanted for a line of heroes, and how the
// offset eases towards it. The battle tests then resize the window, enter a fight, wait for
// loading and measure in world coordinates, the first sampling the heroes as the fight goes on and
// the second comparing the close button with both owner panels.
TEST(BattleFraming, SlidesOnlyWhatIsCutAndCentresWhatCannotFit) {
  // The least distance from a screen edge to a hero's centre at which the whole hero and a small
  // gap still fit.
  constexpr float kMargin = BattleFraming::kHalfWidth + BattleFraming::kEdge;
  struct Case {
    float left, right, width, slide;
  };
  // In the last case the left side asks for kMargin + 100 and the right for 960 - kMargin - 1200;
  // their mean is -70. The line then runs from -170 to 1130, 170 past each edge.
  const Case cases[] = {
      {200, 700, 960, 0},                    // inside: the fight's camera is left alone
      {36, 674, 960, kMargin - 36},          // the back hero cut on the left
      {300, 940, 960, 960 - kMargin - 940},  // a foe cut on the right
      {-100, 1200, 960, (kMargin + 100 + 960 - kMargin - 1200) / 2},  // too wide: centred
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(BattleFraming::wanted(c.left, c.right, c.width), c.slide)
        << c.left << ".." << c.right << " in " << c.width;
  }
  BattleFraming framing;
  // The framing keeps its offset between calls, and one call moves it by kStep at most, even with
  // 100 wanted.
  EXPECT_FLOAT_EQ(framing.follow(100), BattleFraming::kStep) << "a slide eases in";
  // Enough further calls to arrive; the offset then rests at exactly 100 instead of overshooting.
  for (int i = 0; i < 20; ++i) framing.follow(100);
  EXPECT_FLOAT_EQ(framing.offset(), 100);
}

TEST_F(BattleScene, EveryHeroInItsPlaceShowsWholeAtEveryWindowShape) {
  struct Window {
    int width, height;
  };
  for (const Window window : {Window{960, 640}, {960, 720}, {1136, 640}, {1496, 640}}) {
    Director::instance().resizeOffscreen(window.width, window.height);
    // World positions are in the director's units, so the right edge comes from visibleSize after
    // the resize, not from the window's own numbers.
    const float width = Director::instance().visibleSize().width;
    // A ranged hero (3) stands far behind its leader; the line walks in with no places given.
    BattleRecord record = waves({1, 2, 3}, {{400, 401, 403}, {406, 404}});
    record.attacks[0].list[0].x.reset();
    enter(BattleType::NPC, record, Value::record(), "mainView", Value{{"background", 1}});
    waitForLoading();
    step(200);  // the line has walked in and met the first wave
    if (window.width == 960 && window.height == 640) shoot("entry_960x640.png");
    int looked = 0;
    // The loop header steps the battle on, giving 40 looks ten frames apart.
    for (int frame = 0; frame < 400; frame += 10, step(10)) {
      ASSERT_NE(battle()->fight(), nullptr);
      for (const auto& unit : battle()->fight()->units()) {
        // Foes, hidden or dead heroes, reserves and heroes still walking in may rightly be off the
        // screen.
        if (unit->getSide() != 1 || !unit->isVisible() || unit->isInBackup() ||
            unit->isMoveToBattle() || unit->isDie()) {
          continue;
        }
        // Converting through the road takes in whatever shift the road has at this frame.
        const float x = battle()->road()->toWorld({static_cast<float>(unit->getPositionX()), 0}).x;
        // The slide follows the heroes a step at a time, so one may hang over the edge by up to
        // kStep while it catches up.
        EXPECT_GE(x - BattleFraming::kHalfWidth, -BattleFraming::kStep)
            << window.width << "x" << window.height << " frame " << frame << " hero "
            << unit->getId();
        EXPECT_LE(x + BattleFraming::kHalfWidth, width + BattleFraming::kStep)
            << window.width << "x" << window.height << " frame " << frame << " hero "
            << unit->getId();
        ++looked;
      }
    }
    // Over 40 looks this needs more than one hero in place on average; without it, a run that
    // skipped every unit would pass.
    EXPECT_GT(looked, 40) << "the heroes were looked at in their places";
  }
}

TEST_F(BattleScene, TheCloseButtonStandsClearOfBothSidesAtEveryWindowShape) {
  struct Window {
    int width, height;
  };
  for (const Window window : {Window{960, 640}, {960, 720}, {1136, 640}, {1496, 640}}) {
    Director::instance().resizeOffscreen(window.width, window.height);
    const Size screen = Director::instance().visibleSize();
    BattleRecord record = duel({1, 2, 3}, {4, 5, 6});
    // Each side is given an owner, whose panels are asserted to be visible below.
    record.attacks[0].info = Value{{"char_name", "铁壁"}, {"level", 30}, {"head", 1}, {"frame", 1}};
    record.defences[0].info =
        Value{{"char_name", "晨星"}, {"level", 28}, {"head", 2}, {"frame", 1}};
    enter(BattleType::Arena, record);
    waitForLoading();
    if (window.width == 960 && window.height == 640) shoot("owners_960x640.png");
    const std::string size = std::to_string(window.width) + "x" + std::to_string(window.height);
    const Rect close = battle()->widget("btnClose")->worldBounds();
    // A hidden button or panel would make the overlap check meaningless, so both must be shown,
    // their parents included.
    ASSERT_TRUE(battle()->widget("btnClose")->visibleInTree()) << size;
    for (const char* name : {"playerLeftPanel", "playerRightPanel"}) {
      Widget* panel = battle()->widget(name);
      ASSERT_TRUE(panel->visibleInTree()) << size << " " << name;
      const Rect box = panel->worldBounds();
      EXPECT_FALSE(box.intersects(close)) << size << " " << name;
      EXPECT_GE(box.x, 0) << size << " " << name;
      EXPECT_LE(box.x + box.width, screen.width) << size << " " << name;
    }
    EXPECT_LE(close.x + close.width, screen.width) << size;
  }
}

}  // namespace
}  // namespace hm::test
