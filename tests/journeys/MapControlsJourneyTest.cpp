// The controls over a region map as a player meets them against the real local realm: the
// locks of the features the lord's level has opened come off once, each with its animation,
// and stay off on the next visit; red dots follow the badge rules; the bag and the rob log
// open from their buttons; and a new lord's first drive is taught by the map's own guide.
#include "journeys/MapJourney.h"

#include "app/models/Config.h"
#include "app/proxys/hub/ShowTips.h"
#include "app/views/guide/NavHelpView.h"
#include "app/views/map/CastleButton.h"
#include "app/views/map/MapControls.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/Widget.h"
#include "platform/Settings.h"

namespace hm::test {
namespace {

constexpr int kMapGuide = 2;  // the tutorial bit of the first drive

class MapControlsJourney : public MapJourney {
 protected:
  bool locked(std::string_view button) const {
    return find(button)->childByTag(MapControls::kLockTag) != nullptr;
  }
  bool dotted(std::string_view button) const {
    return find(button)->childByTag(MapControls::kBadgeTag) != nullptr;
  }
  std::string announced() const {
    return app().settings().getString(MapControls::lookLevelKey(role().getGUID()));
  }
};

// The veteran is past the car, the society and the treasure hunt: on a device that has
// announced none of them, the map takes each lock off in turn with its animation and
// remembers the last level; the next visit shows no lock and plays nothing.
TEST_F(MapControlsJourney, OpenedFeaturesLoseTheirLocksOnceAndTheButtonsOpenTheirScreens) {
  enterHub();
  ASSERT_EQ(announced(), "");
  enterRegion(1);
  const int64_t treasureLevel = app().config().data()["open_level_limit_new"]["l_xunbao"].integer();
  ASSERT_GE(role().getLevel(), treasureLevel);
  EXPECT_TRUE(locked("btnTreasur")) << "a lock waits for its turn";
  stepUntil([&] { return announced() == std::to_string(treasureLevel); }, 300,
            "the three locks opened");
  step(3);
  EXPECT_FALSE(locked("btnCar"));
  EXPECT_FALSE(locked("btnTreasur"));

  enterRegion(1);
  EXPECT_FALSE(locked("btnCar")) << "a lock once opened stays off";
  EXPECT_FALSE(locked("btnTreasur"));

  // Red dots follow the badge rules.
  ShowTips tips(app());
  EXPECT_EQ(dotted("btnDaily"), tips.QuestDaily() == 1);
  EXPECT_EQ(dotted("btnCar"), tips.CarUp() == 1);
  // The quest buttons' animations run while their dot shows and calm down without it.
  for (const auto& [button, raised] : {std::pair{"btnDaily", tips.QuestDaily() == 1},
                                       std::pair{"btnQuestion", tips.Quest() == 1}}) {
    SkeletonNode* glow = CastleButton::animationOf(*find(button));
    ASSERT_NE(glow, nullptr) << button;
    EXPECT_EQ(glow->current(), raised ? CastleButton::kBadged : CastleButton::kCalm) << button;
  }
  role().events().dispatch(
      TipsEvent{Value{{"idx", static_cast<int>(Badge::QuestDaily)}, {"bOk", 1}}});
  EXPECT_TRUE(dotted("btnDaily"));
  EXPECT_EQ(CastleButton::animationOf(*find("btnDaily"))->current(), CastleButton::kBadged);
  role().events().dispatch(
      TipsEvent{Value{{"idx", static_cast<int>(Badge::QuestDaily)}, {"bOk", 0}}});
  step();  // the dot leaves at the end of the frame
  EXPECT_FALSE(dotted("btnDaily"));
  EXPECT_EQ(CastleButton::animationOf(*find("btnDaily"))->current(), CastleButton::kCalm);
  tap("btnQuestion");
  stepUntil([this] { return screen("QuestView") != nullptr; }, 120, "the quests");
  settle();
  tap("btnClose");
  stepUntil([this] { return screen("QuestView") == nullptr; }, 60, "the quests closed");

  tap("btnStorage");
  stepUntil([this] { return screen("StorageView") != nullptr; }, 120, "the bag");
  settle();
  tap("btnClose");
  stepUntil([this] { return screen("StorageView") == nullptr; }, 60, "the bag closed");
  tap("btnLog");
  stepUntil([this] { return screen("BattleLogView") != nullptr; }, 120, "the rob log");
  settle();
  tap("btnClose");
  stepUntil([this] { return screen("BattleLogView") == nullptr; }, 60, "the log closed");

  // A level-up over the map announces what its level opens.
  role().events().dispatch(RoleLevelUpOk{});
  stepUntil([this] { return screen("UnlockView") != nullptr; }, 30, "the unlock notice");
}

// A new lord's first visit to region 1: the story is told, then the map's guide points at
// the road; a touch there drives the car, and the guide's bit is saved by the realm.
TEST_F(MapControlsJourney, ANewLordIsTaughtTheFirstDriveByTheMap) {
  start();
  registerAccount("roadrunner", "over-the-hills");
  enterThroughNotice();
  stepUntil([this] { return screen("NavMovieView") != nullptr; }, 300, "the opening movie");
  skipOpening();
  createRole("远行者");
  stepUntil([this] { return screen("mainView") != nullptr; }, 600, "the hub");
  settle();
  ASSERT_FALSE(savedRole("nav") >> (kMapGuide - 1) & 1);
  const int64_t startCell = savedCell(1);

  // The world overview's first point leads into region 1.
  app().enterScene("MapView", Value{{"catalog", 1}, {"map_catalog", 1}});
  stepUntil([this] { return map() != nullptr && map()->built(); }, 300, "region 1");
  // The story is read line by line; the guide follows it at once.
  const auto overlay = [this] { return dynamic_cast<NavHelpView*>(screen("NavHelpView")); };
  int lines = 0;
  stepUntil(
      [&] {
        if (overlay() != nullptr && overlay()->spotlit()) return true;
        if (readGuideLine()) ++lines;
        step(5);
        return false;
      },
      900, "the guide pointing at the road");
  EXPECT_GT(lines, 0) << "a first visit tells the region's story";
  step(5);
  const Vec2 spot = overlay()->spotOnScreen();
  const GridPos before = region().avatarCell();
  auto& director = Director::instance();
  director.injectTouch(TouchPhase::Began, director.worldToWindow(spot));
  step();
  director.injectTouch(TouchPhase::Ended, director.worldToWindow(spot));
  step();
  EXPECT_TRUE(region().walking()) << "the touch where the guide points drives the car";
  stepUntil([this] { return !region().walking(); }, 600, "the car stopped");
  settle();
  stepUntil([&] { return overlay() == nullptr; }, 120, "the guide closed");
  EXPECT_NE(region().avatarCell(), before);
  EXPECT_TRUE(savedRole("nav") >> (kMapGuide - 1) & 1) << "the realm keeps the guide as learnt";
  EXPECT_NE(savedCell(1), startCell) << "the drive is saved";
  EXPECT_EQ(savedCell(1), MapView::cellIndex(region().avatarCell(), region().grid().height()));
}

}  // namespace
}  // namespace hm::test
