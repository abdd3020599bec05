// The battle scene's own arithmetic and screen effects, without a game: the clock, the stars
// and the loot's spacing, the victory walk's places and experience, the replay's side, the
// words a battle picture name stands for, the anger orb's curve, and the darkening's counted
// references and the shake's reach.
#include <gtest/gtest.h>

#include "OffscreenSceneTest.h"
#include "app/frame/TextTables.h"
#include "app/views/battle/BattleAngrySprite.h"
#include "app/views/battle/BattleHeroPanelView.h"
#include "app/views/battle/BattleHud.h"
#include "app/views/battle/BattleLogView.h"
#include "app/views/battle/BattleLootIcons.h"
#include "app/views/battle/BattleResultLogView.h"
#include "app/views/battle/BattleResultLoseView.h"
#include "app/views/battle/BattleStage.h"
#include "app/views/battle/BattleWords.h"
#include "app/views/battle/VictoryWalk.h"
#include "engine/Director.h"
#include "support/LogCheck.h"

namespace hm {
namespace {

// Thirty frames make a second, and a second begun counts whole: at frame 29 of 5400 there are 5371
// frames left, 179.03 seconds, shown as 3:00; at frame 30 exactly 179 seconds are left, shown as
// 2:59.
TEST(BattleSceneRules, TheClockCountsWholeSecondsLeftRoundingUp) {
  const int limit = 180 * 30;
  EXPECT_EQ(BattleHud::clockText(limit, 1), "3:00");
  EXPECT_EQ(BattleHud::clockText(limit, 29), "3:00");
  EXPECT_EQ(BattleHud::clockText(limit, 30), "2:59") << "a whole second gone";
  EXPECT_EQ(BattleHud::clockText(limit, 31), "2:59");
  // A single frame left still reads 0:01, so 0:00 waits for the limit itself.
  EXPECT_EQ(BattleHud::clockText(limit, limit - 1), "0:01");
  EXPECT_EQ(BattleHud::clockText(limit, limit), "0:00");
  EXPECT_EQ(BattleHud::clockText(90 * 30, 0), "1:30");
}

// Stars past the fifth become upgrades instead of widening the row: 7 shows 5 with 7 - 5 = 2
// upgraded, while 3 shows 3 with none.
TEST(BattleSceneRules, PortraitsShowFiveStarsAtMostTheFirstOnesUpgraded) {
  EXPECT_EQ(BattleHeroPanelView::starsOf(7).shown, 5);
  EXPECT_EQ(BattleHeroPanelView::starsOf(7).upgraded, 2);
  EXPECT_EQ(BattleHeroPanelView::starsOf(3).shown, 3);
  EXPECT_EQ(BattleHeroPanelView::starsOf(3).upgraded, 0);
  EXPECT_EQ(BattleHeroPanelView::starsOf(0).shown, 0);
  // Three stars stand centred on a portrait 100 wide: 20 apart around x 50.
  EXPECT_FLOAT_EQ(BattleHeroPanelView::starX(2, 3, 100), 50);
  EXPECT_FLOAT_EQ(BattleHeroPanelView::starX(1, 3, 100), 35);
}

// A sixth icon narrows the step from 120 to 100.
TEST(BattleSceneRules, LootIsSpacedByHowMuchThereIs) {
  EXPECT_EQ(BattleLootIcons::spacing(5), 120);
  EXPECT_EQ(BattleLootIcons::spacing(6), 100);
  // Five icons 90 wide in a 700-wide panel: the first position, then a step of 120.
  const float first = (700 - 5 * 120.f) / 2 - 60 - 45;
  // Entries count from 1: `first` is (700 - 600) / 2 - 60 - 45 = -55, so entry 1 stands at 65 and
  // entry 2 at 185.
  EXPECT_FLOAT_EQ(BattleLootIcons::entryX(1, 5, 700, 90), first + 120);
  EXPECT_FLOAT_EQ(BattleLootIcons::entryX(2, 5, 700, 90) - BattleLootIcons::entryX(1, 5, 700, 90),
                  120);
  EXPECT_EQ(BattleLootIcons::framePicture(9), "images/ui/frame_red.png");
  EXPECT_EQ(BattleResultLoseView::dropHeight(640, 330), 270);
}

// The places are cut from 760 pixels in seven parts, one more than the units, and counted back
// from the right: slot 1 gives 960 - 108.57 - 100 = 751.43. The first argument shifts the result,
// so 500 with slot 4 gives 500 + 960 - 434.29 - 100 = 925.71.
TEST(BattleSceneRules, WinnersWalkToTheirLineUpPlaceAndTheirLevelsGoBackOverTheGain) {
  // Six units on a 960-wide screen: slot 1 and a backup of slot 1 (slot 4).
  EXPECT_NEAR(VictoryWalk::targetX(0, 960, 6, 1), 960 - 760.0 / 7 - 100, 1e-9);
  EXPECT_NEAR(VictoryWalk::targetX(500, 960, 6, 4), 500 + 960 - 760.0 / 7 * 4 - 100, 1e-9);
  const auto needed = [](int level) { return 100.0 * level; };
  // Level 5 with 30 into it after a gain of 400: 370 short, level 4 needs 400, level 3 300.
  const auto before = VictoryWalk::before({1, 5, 30, 400}, needed);
  // The shortfall comes off what the level below needs: 400 - 370 leaves 30, so one level down is
  // enough.
  EXPECT_EQ(before.level, 4);
  EXPECT_DOUBLE_EQ(before.exp, 30);
  // A gain smaller than the progress stays inside the level: 250 - 40 = 210.
  const auto same = VictoryWalk::before({1, 5, 250, 40}, needed);
  EXPECT_EQ(same.level, 5);
  EXPECT_DOUBLE_EQ(same.exp, 210);
}

// The win flag speaks for the attackers, so the answer flips when the player's id is in the
// defenders' list: with win 1 player 7 won and player 42 lost, with win 0 player 42 won. The
// second half checks replayOf, which gives a scene name with its data, or nothing, as for Tower.
TEST(BattleSceneRules, AReplaySpeaksFromThePlayersSide) {
  const Value attackersWon{{"result", Value{{"win", 1}}},
                           {"defences", Value{{"list", Value::list({Value{{"id", 42}}})}}}};
  EXPECT_TRUE(BattleResultLogView::playerWon(attackersWon, 7));
  EXPECT_FALSE(BattleResultLogView::playerWon(attackersWon, 42)) << "the player defended";
  const Value defendersWon{{"result", Value{{"win", 0}}},
                           {"defences", Value{{"list", Value::list({Value{{"id", 42}}})}}}};
  EXPECT_TRUE(BattleResultLogView::playerWon(defendersWon, 42));

  const auto arena = BattleLogView::replayOf(BattleType::Arena, Value::record(), std::nullopt);
  ASSERT_TRUE(arena);
  EXPECT_EQ(arena->first, "mainView");
  EXPECT_TRUE(arena->second["isLog"].truthy());
  // The optional number comes back as the catalog in the scene's data.
  const auto rob = BattleLogView::replayOf(BattleType::Rob, Value::record(), 3);
  EXPECT_EQ(rob->first, "MapView");
  EXPECT_EQ(rob->second["catalog"].integer(), 3);
  const auto hall = BattleLogView::replayOf(BattleType::Hall, Value::record(), std::nullopt);
  EXPECT_EQ(hall->second["window_list"][0]["window"].text(), "HallView");
  EXPECT_FALSE(BattleLogView::replayOf(BattleType::Tower, Value::record(), std::nullopt));
}

// The number inside a name picks an entry of HERO_ATTRIBUTE, counted from 1, which fills the %s:
// 2_up gives 攻击↑ and 1_down gives 生命↓. The digits after add_angry leave the word as it is.
TEST(BattleSceneRules, BattlePictureNamesStandForWordsOfTheTextTables) {
  test::LogCheck log;
  TextTables texts;
  ASSERT_TRUE(texts.addFile(
      "battle.json", Value{{"tips", Value{{"BATTLE_WORD_MISS", "闪避"},
                                          {"BATTLE_WORD_ANGER", "怒气+"},
                                          {"BATTLE_WORD_UP", "%s↑"},
                                          {"BATTLE_WORD_DOWN", "%s↓"},
                                          {"HERO_ATTRIBUTE", Value::list({"生命", "攻击"})}}}}));
  EXPECT_EQ(BattleWords::word(texts, "lan_bt_text_miss.png").text, "闪避");
  EXPECT_FALSE(BattleWords::word(texts, "lan_bt_text_miss.png").good);
  EXPECT_EQ(BattleWords::word(texts, "lan_bt_text_add_angry200.png").text, "怒气+");
  EXPECT_EQ(BattleWords::word(texts, "lan_bt_text_2_up.png").text, "攻击↑");
  EXPECT_EQ(BattleWords::word(texts, "lan_bt_text_1_down.png").text, "生命↓");
  EXPECT_FALSE(BattleWords::word(texts, "lan_bt_text_1_down.png").good);
  // An index past the two attributes, an index that is no number and a name outside the pattern
  // all give an empty text.
  for (const char* unknown : {"lan_bt_text_99_up.png", "lan_bt_text_x_up.png", "other.png"}) {
    EXPECT_EQ(BattleWords::word(texts, unknown).text, "") << unknown;
  }
}

// A cubic curve starts on its first point and ends on its last; the end is compared with a
// tolerance because the sums are in floating point.
TEST(BattleSceneRules, TheOrbsCurveRunsFromTheFallenToThePortrait) {
  const Vec2 p3{300, -250};
  EXPECT_EQ(BattleAngrySprite::bezierAt({}, {100, 100}, {100, 150}, p3, 0), (Vec2{0, 0}));
  const Vec2 end = BattleAngrySprite::bezierAt({}, {100, 100}, {100, 150}, p3, 1);
  EXPECT_NEAR(end.x, 300, 1e-4);
  EXPECT_NEAR(end.y, -250, 1e-4);
  // At t = 0.3 the two control points weigh 0.441 and 0.189 and the end 0.027: 44.1 + 28.35 - 6.75
  // = 65.7, above the start although the end lies at -250.
  EXPECT_GT(BattleAngrySprite::bezierAt({}, {100, 100}, {100, 150}, p3, 0.3f).y, 0)
      << "it rises before it drops";
}

// Sets a BattleStage on two bare nodes, with no battle around it. The base class is constructed
// first, so scene_ is ready for the constructor, and the nodes belong to the scene's tree, which
// is why plain pointers are enough. Tests move time on with frames().
class StageEffects : public test::OffscreenSceneTest {
 protected:
  StageEffects() {
    parent_ = scene_->add<Node>();
    parent_->setContentSize({960, 640});
    road_ = parent_->add<Node>();
    stage_ = std::make_unique<BattleStage>(*road_, *parent_, host_, texts_, 1, Size{960, 640});
  }
  // The stage goes first, while the host, the texts and the base class it was built upon still
  // stand.
  ~StageEffects() override { stage_.reset(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) Director::instance().step();
  }

  TextTables texts_;
  BattleStageHost host_;
  Node* parent_ = nullptr;
  Node* road_ = nullptr;
  std::unique_ptr<BattleStage> stage_;
};

// The count runs 0, 1, 2, 1, 0. After the first release one hold is left, so the layer still
// stands at its full 180 six frames later; the second release starts the fade, which is over
// within eight frames. Releases at zero, before and after, must not push the count below zero, or
// the next darkening would be lost.
TEST_F(StageEffects, TheDarkeningIsCountedAndFadesOnlyWhenTheLastGoes) {
  stage_->hideDark();
  EXPECT_EQ(stage_->darkLayer(), nullptr) << "a release with none taken does nothing";
  stage_->doDark();
  frames(6);
  stage_->doDark();
  stage_->hideDark();
  frames(6);
  ASSERT_NE(stage_->darkLayer(), nullptr);
  EXPECT_EQ(stage_->darkLayer()->opacity(), 180);
  stage_->hideDark();
  frames(8);
  EXPECT_EQ(stage_->darkLayer(), nullptr);
  stage_->hideDark();
  EXPECT_EQ(stage_->darkCount(), 0);
}

TEST_F(StageEffects, ADarkeningAskedDuringItsFadeInStaysWhereTheFadeReached) {
  stage_->doDark();
  frames(1);
  // Asked one frame into the fade, this second hold stops it there. In the test above the second
  // hold came after six frames, when 180 was already reached.
  stage_->doDark();
  const uint8_t reached = stage_->darkLayer()->opacity();
  frames(6);
  EXPECT_EQ(stage_->darkLayer()->opacity(), reached);
  EXPECT_LT(reached, 180);
}

// The shake moves the parent node, not the road, so positions are read from the parent and
// compared with where it stood before.
TEST_F(StageEffects, AShakePushesByItsStrengthAndComesBack) {
  const Vec2 home = parent_->position();
  stage_->doShakeScreen({5, 2});
  stage_->doShakeScreen({5, 9});  // ignored while the first runs
  // Keeps the largest offset on either axis over the whole run, since a single frame may catch the
  // node close to home.
  float widest = 0;
  for (int i = 0; i < 12; ++i) {
    frames(1);
    const Vec2 off = parent_->position() - home;
    widest = std::max({widest, std::abs(off.x), std::abs(off.y)});
  }
  // The peak must lie between 10 and 15; the extra hundredth allows for float rounding. Twelve
  // frames are also enough for the shake to end, so the node has to be home again.
  EXPECT_LE(widest, 15.01f);
  EXPECT_GE(widest, 10.f);
  EXPECT_FALSE(stage_->shaking());
  EXPECT_NEAR(parent_->position().x, home.x, 1e-3);
  EXPECT_NEAR(parent_->position().y, home.y, 1e-3);
}

}  // namespace
}  // namespace hm
