// Fights as the window shows them: region 2's deepest stage fought to its end, the battlefield
// back at rest after every shake and zoom of its casts, and a fight whose window is resized
// while it runs, its backdrop filling the new shape as one started there does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "MapJourney.h"
#include "app/views/battle/BattleStage.h"
#include "app/views/battle/battleView.h"
#include "battle/FightCore.h"
#include "engine/Director.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"
#include "support/DrawnFrame.h"

namespace hm::test {
namespace {

constexpr uint32_t kDark = 36;  // a channel this low or lower is black to the eye

// A dungeon floor as the player meets it.
struct Stage {
  const char* name;
  int catalog;
  int point;
  int floor;
};
constexpr Stage kBackHill{"晨风村后山", 1, 7, 1};
constexpr Stage kPathCore{"低语小径·核心", 2, 3, 3};
constexpr Stage kPathEdge{"低语小径·外围", 2, 3, 1};

class BattleWindowJourney : public MapJourney {
 protected:
  void enterRegionTwo() {
    enterHub();
    enterRegion(1);
    exploreRegionOne();
    enterRegion(2);
  }
  battleView* battle() const { return dynamic_cast<battleView*>(screen("battleView")); }
  void shoot(const std::string& name) {
    screenshot(std::filesystem::path(HM_BAKED_DIR).parent_path() / "shots" / "battle" / name);
  }

  // The floor the dungeon's next fight is fought on, in the realm and in the player's map.
  void openFloor(const Stage& stage) {
    const int64_t guid = role().getGUID();
    realm().transact([&](realm::CommandContext& context) {
      context.store
          .prepare("UPDATE map_points SET open = ? WHERE guid = ? AND catalog = ? AND map_id = ?")
          .with(int64_t{stage.floor}, guid, int64_t{stage.catalog}, int64_t{stage.point})
          .run();
    });
    ASSERT_NE(role().getMapByCatalog(stage.catalog), nullptr) << stage.name;
    MapItemData* point = role().getMapByCatalog(stage.catalog)->getItemById(stage.point);
    ASSERT_NE(point, nullptr);
    point->mutableRecord().set("open", stage.floor);
  }

  // The stage dialog of the dungeon, as the region map opens it, and its start button.
  void startTheStage(const Stage& stage) {
    openFloor(stage);
    MapItemData* point = role().getMapByCatalog(stage.catalog)->getItemById(stage.point);
    ASSERT_NE(point, nullptr);
    Value info = point->record();
    info.set("mapid", stage.point);
    app().showModal("MapDungeonView", Value{{"window", "MapView"},
                                            {"info", info},
                                            {"catalog", stage.catalog},
                                            {"window_list", Value::list()}});
    step(2);
    settle();
    tap("btnStart");
    stepUntil([this] { return battle() && battle()->fight() && battle()->stage(); }, 300,
              "the battle");
  }

  // The stage dialog that the region map opens again after a dungeon fight.
  void closeEveryDialog() {
    for (int i = 0; i < 3 && screen("MapDungeonView"); ++i) {
      screen("MapDungeonView")->close();
      step(2);
    }
    settle();
  }

  bool fieldAtRest(std::string& why) const {
    const Widget* field = battle()->widget("roadParentPanel");
    const Size window = Director::instance().visibleSize();
    const Rect drawn = field->worldBounds();
    const auto near = [](float a, float b) { return std::abs(a - b) < 0.5f; };
    if (near(drawn.x, 0) && near(drawn.y, 0) && near(drawn.width, window.width) &&
        near(drawn.height, window.height) && field->scaleX() == 1 && field->scaleY() == 1) {
      return true;
    }
    why = "the field is drawn at " + std::to_string(drawn.x) + "," + std::to_string(drawn.y) + " " +
          std::to_string(drawn.width) + "x" + std::to_string(drawn.height) + ", scale " +
          std::to_string(field->scaleX());
    return false;
  }

  // The widest run of window columns, between the top bar and the portraits, that are black
  // from top to bottom: a part of the field nothing is drawn on.
  static int widestBlackRun(const DrawnFrame& frame) {
    int widest = 0;
    int run = 0;
    for (int x = 0; x < frame.width; ++x) {
      bool black = true;
      for (int y = frame.height / 5; y < frame.height * 3 / 5 && black; y += 4) {
        const uint32_t p = frame.argb[static_cast<size_t>(y) * frame.width + x];
        black = ((p >> 16) & 0xff) <= kDark && ((p >> 8) & 0xff) <= kDark && (p & 0xff) <= kDark;
      }
      run = black ? run + 1 : 0;
      widest = std::max(widest, run);
    }
    return widest;
  }
};

// Region 1's back hill, and region 2's deepest floor, with auto on as a player who lets the
// heroes cast: after every shake and zoom of the casts the field is back where it rests.
TEST_F(BattleWindowJourney, StagesOfRegionsOneAndTwoEndWithTheFieldAtRest) {
  Director::instance().resizeOffscreen(960, 640);
  enterRegionTwo();
  // The main skills' zooms are counted over both fights: how soon a stage falls, and so
  // whether its heroes' anger fills, is the content's to say.
  int zooms = 0;
  for (const Stage& stage : {kBackHill, kPathCore}) {
    SCOPED_TRACE(stage.name);
    startTheStage(stage);
    EXPECT_EQ(battle()->startData().retval()["ceng"].toInt(), stage.floor);
    stepUntil([this] { return reachable("btnAuto"); }, 300, "the auto switch");
    if (!battle()->widget<CheckBox>("btnAuto")->selected()) tap("btnAuto");
    int shakes = 0;
    bool wasZooming = false;
    bool wasShaking = false;
    std::string why;
    for (int frame = 0; frame < 6000 && battle() && !battle()->stopped(); ++frame) {
      readGuideLine();  // the floor's heroes speak between its waves
      step(1);
      if (!battle() || !battle()->stage()) break;
      const BattleStage& field = *battle()->stage();
      zooms += field.zooming() && !wasZooming;
      shakes += field.shaking() && !wasShaking;
      wasZooming = field.zooming();
      wasShaking = field.shaking();
      if (!field.zooming() && !field.shaking() && !fieldAtRest(why)) {
        shoot(std::string("off_rest_") + std::to_string(stage.catalog) + ".png");
        FAIL() << "frame " << frame << ": " << why;
      }
    }
    ASSERT_NE(battle(), nullptr);
    EXPECT_TRUE(battle()->stopped()) << "the fight ends";
    EXPECT_GT(shakes, 0) << "the blows shook the field";
    step(30);
    EXPECT_TRUE(fieldAtRest(why)) << why;
    EXPECT_EQ(battle()->stage()->darkLayer(), nullptr);
    shoot(std::string("stage_end_") + std::to_string(stage.catalog) + ".png");
    // Back to the region map through the result window.
    ViewBase* result = nullptr;
    stepUntil(
        [&] {
          readGuideLine();  // a floor won for the first time has its closing words
          result = screen("BattleResultWinView");
          if (!result) result = screen("BattleResultLoseView");
          return result && result->widget("btnClose")->visibleInTree();
        },
        900, "the result window");
    ASSERT_NE(result, nullptr);
    tap(result->widget("btnClose"));
    stepUntil([this] { return map() != nullptr && battle() == nullptr; }, 300, "the region map");
    settle();
    closeEveryDialog();
  }
  EXPECT_GT(zooms, 0) << "the main skills zoomed in";
}

TEST_F(BattleWindowJourney, AFightResizedWhileItRunsFillsEachNewWindow) {
  Director::instance().resizeOffscreen(960, 640);
  enterRegionTwo();
  startTheStage(kPathEdge);
  stepUntil([this] { return battle()->fight()->isLoadCompleted(); }, 300, "the pictures");
  step(60);
  for (const Size shape : {Size{1280, 548}, Size{1496, 640}, Size{960, 720}, Size{960, 640}}) {
    const std::string name = shapeName(shape);
    SCOPED_TRACE(name);
    Director::instance().resizeOffscreen(static_cast<int>(shape.width),
                                         static_cast<int>(shape.height));
    step(20);
    const DrawnFrame frame = drawNextFrame();
    ASSERT_EQ(frame.width, static_cast<int>(shape.width));
    EXPECT_LT(widestBlackRun(frame), 8) << "a band of the field is left black";
    std::string why;
    if (!battle()->stage()->zooming() && !battle()->stage()->shaking()) {
      EXPECT_TRUE(fieldAtRest(why)) << why;
    }
    shoot("resized_mid_fight_" + name + ".png");
  }
}

}  // namespace
}  // namespace hm::test
