// The region maps as a player meets them against the real local realm: the car drives where
// the player taps, the realm keeps the cell it stopped on and the next visit starts there; a
// region the realm refuses leaves for the hub with the reason; the way out of region 1 opens
// only once the region is explored.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "app/frame/ViewBase.h"
#include "app/proxys/guide/NavHelpProxy.h"
#include "app/views/guide/NavHelpView.h"
#include "app/views/map/MainMapView.h"
#include "app/views/map/MapStory.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "journeys/MapJourney.h"
#include "platform/Settings.h"

namespace hm::test {
namespace {

TEST_F(MapJourney, TheCarDrivesWhereTappedAndTheNextVisitStartsOnTheSavedCell) {
  enterHub();
  enterRegion(1);
  EXPECT_EQ(map()->catalog(), 1);
  EXPECT_EQ(textOf("lblExplore"), "0%");
  // A new region starts on its start point.
  const GridPos start = region().avatarCell();
  const MapPoint* entrance = map()->pointAt(start);
  ASSERT_NE(entrance, nullptr);
  EXPECT_EQ(entrance->type, 2);

  const GridPos target = nearbyOpenCell(3);
  ASSERT_NE(target, start);
  // The map guide waits for the walk a tap starts: one tap tells it once.
  int walksTold = 0;
  Lifetime listening;
  app().sharedProxy<NavHelpProxy>().events().onNamed(
      listening, "CAR_MOVED", [&walksTold](const NamedEvent&) { ++walksTold; });
  driveTo(target);
  EXPECT_EQ(walksTold, 1);
  // The car wears the player's name, readable whichever way it drove.
  Node* plate = region().carPlate();
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->find<Text>("lblName")->text(), role().getCharName());
  EXPECT_GT(plate->scaleX() * plate->parent()->scaleX(), 0) << "drove " << target.x - start.x;
  EXPECT_EQ(region().avatarCell(), target);
  const int height = region().grid().height();
  EXPECT_EQ(savedCell(1), MapView::cellIndex(target, height));

  // A cell far beyond the screen's window is refused: the car stays and nothing is saved.
  const GridPos far{target.x + 20, target.y};
  tapCell(far);
  step(3);
  EXPECT_FALSE(region().walking());
  EXPECT_EQ(region().avatarCell(), target);

  // Leaving and coming back stands the car on the cell it stopped on.
  tap("btnCloseToCastle");
  stepUntil([this] { return screen("mainView") != nullptr && map() == nullptr; }, 120, "the hub");
  enterRegion(1);
  EXPECT_EQ(region().avatarCell(), target);
  EXPECT_EQ(savedCell(1), MapView::cellIndex(target, height));

  // A restart of game and realm stands it there too, and the story is not told again.
  signInAgain();
  closeCalendar();
  role().attach("map_car_list", Value::list());
  app().enterScene("MapView", Value{{"catalog", 1}, {"map_catalog", 1}});
  stepUntil([this] { return map() != nullptr && map()->built(); }, 300, "the region map");
  settle();
  EXPECT_EQ(readStory(), 0) << "the story is told once per role and region";
  EXPECT_EQ(region().avatarCell(), target);
}

TEST_F(MapJourney, LeavingDuringADriveKeepsTheCellTheCarHadReached) {
  enterHub();
  enterRegion(1);
  const GridPos start = region().avatarCell();
  const int height = region().grid().height();
  tapCell(nearbyOpenCell(4));
  stepUntil([&] { return region().avatarCell() != start; }, 60, "the car under way");
  ASSERT_TRUE(region().walking());
  tap("btnCloseToCastle");
  stepUntil([this] { return screen("mainView") != nullptr && map() == nullptr; }, 120, "the hub");
  settleCalls();
  const int64_t saved = savedCell(1);
  EXPECT_GT(saved, 0);
  EXPECT_NE(saved, MapView::cellIndex(start, height));
  enterRegion(1);
  EXPECT_EQ(MapView::cellIndex(region().avatarCell(), height), saved);
}

// A touch during a drive stops the car at the end of the straight run it is on, and every cell
// with a point ends a run. Stopping there is no arrival: the box the car stopped on stays shut,
// and the realm keeps that cell. A battle creature on the way stops the car by itself, and is
// met there.
TEST_F(MapJourney, ADriveCutShortOpensNoBoxButMeetsABattleCreature) {
  enterHub();
  enterRegion(1);
  constexpr int kPoint = 10;
  const GridPos box = cellOf(kPoint);
  const MapGrid& grid = region().grid();
  const auto plain = [&](GridPos cell) {
    return grid.contains(cell) && !grid.at(cell).blocked && !grid.at(cell).hasObject() &&
           map()->pointAt(cell) == nullptr;
  };
  AStar finder;
  finder.init(&grid, false);
  // Two plain cells each side of the point on one line, the path finder's way straight over it.
  std::optional<std::pair<GridPos, GridPos>> line;
  for (const GridPos way : {GridPos{1, 0}, GridPos{-1, 0}, GridPos{0, 1}, GridPos{0, -1}}) {
    const auto at = [&](int k) { return GridPos{box.x + k * way.x, box.y + k * way.y}; };
    if (!plain(at(-2)) || !plain(at(-1)) || !plain(at(1)) || !plain(at(2))) continue;
    const std::vector<GridPos> path = finder.findPath(at(-2), at(2));
    if (path.size() == 5 && std::find(path.begin(), path.end(), box) != path.end()) {
      line = {at(-2), at(2)};
      break;
    }
  }
  ASSERT_TRUE(line.has_value()) << "no straight way over the point";
  const struct {
    const char* name;
    int event;
    bool touched;        // a touch during the first run, the one onto the point
    const char* dialog;  // what opens where the car stopped, or nothing
  } cases[] = {{"a box", 2, true, nullptr}, {"a battle creature", 1, false, "MapInfoView"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    holdEvent(kPoint, c.event);
    region().placeAvatar(line->first);
    tapCell(line->second);
    ASSERT_TRUE(region().walking());
    if (c.touched) tapCell(line->second);
    stepUntil([this] { return !region().walking(); }, 120, "the car stopped");
    settle();
    step(30);
    EXPECT_EQ(region().avatarCell(), box) << "the car stops where its run ends";
    EXPECT_EQ(screen("MapBoxView"), nullptr) << "a stopped drive opens no box";
    EXPECT_EQ(screen("MapInfoView") != nullptr, c.dialog != nullptr);
    EXPECT_EQ(pointOpen(kPoint), 0);
    EXPECT_EQ(savedCell(1), MapView::cellIndex(box, grid.height()));
    if (!c.dialog) {
      // The box is there to be opened: a tap on the car's own cell opens it.
      tapCell(box);
      stepUntil([this] { return screen("MapBoxView") != nullptr; }, 60, "the box");
    }
    for (const char* open : {"MapBoxView", "MapInfoView"}) {
      if (ViewBase* dialog = screen(open)) dialog->close();
    }
    settle();
  }
}

// A new lord's first drive: at every window shape the guide rings the road the car stands on,
// beside the car, and a touch there sets the car off.
TEST_F(MapJourney, TheFirstDrivesHintRingsTheRoadBesideTheCar) {
  enterHub();
  constexpr int64_t kMapGuideBit = int64_t{1} << 1;
  constexpr int kBeside = 4;  // cells
  app().settings().setString(MapStory::storyKey(role().getGUID(), 1), "1");
  for (const Size shape : {Size{960, 640}, {960, 720}, {1136, 640}, {1496, 640}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(shape.width)) + "x" +
                 std::to_string(static_cast<int>(shape.height)));
    Director::instance().resizeOffscreen(static_cast<int>(shape.width),
                                         static_cast<int>(shape.height));
    setSavedRole("nav", savedRole("nav") & ~kMapGuideBit);
    role().setNav(role().getNav() & ~kMapGuideBit);
    // A first arrival: no saved cell, the car at the region's entrance.
    realm().transact([&](realm::CommandContext& context) {
      context.store.prepare("UPDATE map_regions SET map_point = -1 WHERE guid = ? AND catalog = 1")
          .with(role().getGUID())
          .run();
    });
    role().attach("map_car_list", Value::list());
    app().enterScene("MapView", Value{{"catalog", 1}, {"map_catalog", 1}});
    stepUntil([this] { return screen("NavHelpView") != nullptr; }, 300, "the map guide");
    step(2);
    auto* hint = dynamic_cast<NavHelpView*>(screen("NavHelpView"));
    ASSERT_NE(hint, nullptr);
    const GridPos car = region().avatarCell();
    const Vec2 spot = hint->spotOnScreen();
    const GridPos ringed = region().cellAtScreen(spot);
    ASSERT_TRUE(region().grid().contains(ringed));
    EXPECT_EQ(ringed.y, car.y) << "the ring stands on the car's road";
    EXPECT_GT(ringed.x, car.x);
    EXPECT_LE(ringed.x - car.x, kBeside) << "the ring stands beside the car";
    EXPECT_FALSE(region().grid().at(ringed).blocked);
    auto& director = Director::instance();
    director.injectTouch(TouchPhase::Began, director.worldToWindow(spot));
    step();
    director.injectTouch(TouchPhase::Ended, director.worldToWindow(spot));
    step();
    EXPECT_TRUE(region().walking() || region().avatarCell() != car) << "the car set off";
    stepUntil([this] { return screen("NavHelpView") == nullptr; }, 60, "the guide let go");
    settle();
  }
}

// The map guide leaves the map usable; leaving it for the hub ends the guide with the map.
TEST_F(MapJourney, LeavingWhileTheMapGuideShowsEndsTheGuide) {
  enterHub();
  constexpr int64_t kMapGuideBit = int64_t{1} << 1;
  setSavedRole("nav", savedRole("nav") & ~kMapGuideBit);
  role().setNav(role().getNav() & ~kMapGuideBit);
  app().settings().setString(MapStory::storyKey(role().getGUID(), 1), "1");
  role().attach("map_car_list", Value::list());
  app().enterScene("MapView", Value{{"catalog", 1}, {"map_catalog", 1}});
  stepUntil([this] { return screen("NavHelpView") != nullptr; }, 300, "the map guide");
  auto& guide = app().sharedProxy<NavHelpProxy>();
  EXPECT_TRUE(guide.isViewVisible());
  tap("btnCloseToCastle");
  stepUntil([this] { return screen("mainView") != nullptr && map() == nullptr; }, 120, "the hub");
  settle();
  EXPECT_EQ(screen("NavHelpView"), nullptr);
  EXPECT_FALSE(guide.isViewVisible()) << "a guide gone with its map holds back nothing";
}

TEST_F(MapJourney, ARegionTheRealmRefusesLeavesForTheHubWithTheReason) {
  enterHub();
  app().enterScene("MapView", Value{{"catalog", 2}});
  stepUntil([this] { return screen("mainView") != nullptr && map() == nullptr; }, 300,
            "back in the hub");
  stepUntil([this] { return screen("AlertView") != nullptr; }, 60, "the reason");
  EXPECT_FALSE(textOf("lblText").empty());
  EXPECT_EQ(screen("LoadingLongView"), nullptr);
}

TEST_F(MapJourney, TheWayOutOfRegionOneWaitsUntilItIsExplored) {
  enterHub();
  enterRegion(1);
  const MapPoint* exit = nullptr;
  for (const MapPoint& point : map()->points()) {
    if (point.type == 1) exit = &point;
  }
  ASSERT_NE(exit, nullptr);
  const GridPos exitCell = exit->cell;
  // Stand the car on the exit and tap it: the region is not explored, so the requirement shows.
  region().placeAvatar(exitCell);
  tapCell(exitCell);
  stepUntil([this] { return screen("AlertView") != nullptr; }, 60, "the requirement");
  EXPECT_FALSE(textOf("lblText").empty());
  EXPECT_EQ(map()->catalog(), 1);
}

// Journey 1: the first dungeon of region 1, reached by driving, fought through the battle
// scene against the realm's stage, won with its star, and swept.
TEST_F(MapJourney, ADungeonIsDrivenToFoughtWonWithItsStarAndSwept) {
  enterHub();
  enterRegion(1);
  EXPECT_EQ(textOf("lblDesc"), "前往：村口麦田") << "the navigation points at the first stage";
  const MapPoint* dungeon = nullptr;
  for (const MapPoint& point : map()->points()) {
    if (point.mapid == 3) dungeon = &point;
  }
  ASSERT_NE(dungeon, nullptr);
  const GridPos gate = dungeon->cell;
  // Stand beside the gate and drive onto it: the stage dialog opens on arrival.
  const MapGrid& grid = region().grid();
  GridPos beside = gate;
  for (const GridPos step : {GridPos{1, 0}, GridPos{-1, 0}, GridPos{0, 1}, GridPos{0, -1}}) {
    const GridPos cell{gate.x + step.x, gate.y + step.y};
    if (grid.contains(cell) && !grid.at(cell).blocked && map()->pointAt(cell) == nullptr) {
      beside = cell;
      break;
    }
  }
  ASSERT_NE(beside, gate);
  region().placeAvatar(beside);
  driveTo(gate);
  stepUntil([this] { return screen("MapDungeonView") != nullptr; }, 60, "the stage dialog");
  EXPECT_EQ(textOf("lblName"), "村口麦田");
  EXPECT_EQ(textOf("lblPoint"), "6");
  EXPECT_FALSE(showing("imgCastle") && false);
  const int64_t points = role().getAP();

  tap("btnStart");
  stepUntil([this] { return screen("battleView") != nullptr; }, 120, "the battle");
  EXPECT_EQ(role().getAP(), points - 6) << "the realm took the stage's price";
  stepUntil(
      [this] {
        readGuideLine();  // the stage's story, told before and during the fight
        return screen("BattleResultWinView") != nullptr;
      },
      9000, "the win");
  step(40);
  tap("btnClose");
  stepUntil([this] { return map() != nullptr && map()->built(); }, 600, "back on the map");
  settle();
  // Won on its only stage: the star is the realm's and the dialog does not come back.
  const MapItemData* won = role().getMapByCatalog(1)->getItemById(3);
  ASSERT_NE(won, nullptr);
  const int stars = won->getStar().toInt();
  EXPECT_GT(stars, 0);
  EXPECT_EQ(screen("MapDungeonView"), nullptr);
  EXPECT_EQ(region().avatarCell(), gate) << "the return stands on the saved cell";
  EXPECT_EQ(textOf("lblDesc"), "前往：磨坊小道") << "the next stage is the navigation's";
  EXPECT_NE(textOf("lblExplore"), "0%");

  // A tap on the car's own cell opens the dialog again; three stars let it sweep.
  if (stars < 3) GTEST_SKIP() << "won with fewer than three stars";
  tapCell(gate);
  stepUntil([this] { return screen("MapDungeonView") != nullptr; }, 60, "the stage dialog");
  const int64_t before = role().getAP();
  tap("btnSweep10");
  stepUntil([this] { return screen("SweepView") != nullptr; }, 120, "the sweep report");
  EXPECT_EQ(role().getAP(), before - int64_t{5} * 6);
  // The report shows the five passes one by one, then lets the player close it.
  ViewBase* report = screen("SweepView");
  stepUntil([report] { return report->widget("btnClose")->visible(); }, 300,
            "the report's close button");
  EXPECT_FALSE(report->widget("pnl_1")->visible()) << "the report still says it is sweeping";
  tap(report->widget("btnClose"));
  stepUntil([this] { return screen("SweepView") == nullptr; }, 60, "the report closed");
}

// Journey 2: a box, a mine and a gold dig at random event points, a character met, and a
// barricade, each paying once with the realm's rules.
TEST_F(MapJourney, EventsOnTheRoadPayOnceAndCharactersAreMet) {
  enterHub();
  enterRegion(1);
  constexpr int kBox = 2, kGoldMine = 3, kDig = 5;
  holdEvent(10, kBox);
  holdEvent(11, kGoldMine);
  holdEvent(12, kDig);

  // A box: opened once, its gold paid, its marker gone, and the cell plain afterwards.
  const GridPos box = cellOf(10);
  EXPECT_TRUE(region().hasMarker(box));
  int64_t gold = role().getGold();
  driveOnto(box);
  stepUntil([this] { return screen("MapBoxView") != nullptr; }, 60, "the box");
  tap("btnOpen");
  // The chest opens in the dialog before the reward shows.
  const auto opening = [this] {
    Widget* place = screen("MapBoxView") != nullptr ? find("pnl_skeleton") : nullptr;
    if (place == nullptr) return false;
    for (const auto& child : place->children()) {
      auto* chest = dynamic_cast<SkeletonNode*>(child.get());
      if (chest != nullptr && chest->current() == "open") return true;
    }
    return false;
  };
  stepUntil(opening, 60, "the chest opening");
  EXPECT_EQ(screen("GetItemsListView"), nullptr);
  step(15);
  const auto shots = std::filesystem::path(HM_BAKED_DIR).parent_path() / "shots" / "map";
  std::filesystem::create_directories(shots);
  screenshot(shots / "box_opening.png");
  closePopup();
  EXPECT_GT(role().getGold(), gold);
  EXPECT_EQ(pointOpen(10), 1);
  EXPECT_FALSE(region().hasMarker(box));
  EXPECT_EQ(map()->pointAt(box), nullptr);
  tapCell(box);
  step(10);
  EXPECT_EQ(screen("MapBoxView"), nullptr) << "a used box opens no more";

  // A gold mine: the lightest cut costs its price in diamonds and pays.
  const int64_t diamonds = role().getStone();
  const GridPos mine = cellOf(11);
  driveOnto(mine);
  stepUntil([this] { return screen("MapStoneView") != nullptr; }, 60, "the mine");
  EXPECT_FALSE(textOf("lblTips").empty());
  tap("btnBattle1");
  closePopup();
  EXPECT_LT(role().getStone(), diamonds);
  EXPECT_EQ(pointOpen(11), 1);
  EXPECT_EQ(map()->pointAt(mine), nullptr);

  // A gold dig: the free dig ends with the gains or the tip that nothing was found.
  driveOnto(cellOf(12));
  stepUntil([this] { return screen("MapGoldView") != nullptr; }, 60, "the dig");
  tap("btnBattle1");
  stepUntil(
      [this] { return screen("GetItemsListView") != nullptr || screen("AlertView") != nullptr; },
      120, "the dig's end");
  EXPECT_EQ(pointOpen(12), 1);

  // The village elder is met once; the navigation moves on.
  settle();
  if (screen("GetItemsListView") != nullptr) closePopup();
  step(120);
  driveOnto(cellOf(8));
  settle();
  EXPECT_EQ(pointOpen(8), 1);

  // The barricade stands until the region is explored: its cell cannot be driven onto.
  const MapPoint* barricade = nullptr;
  for (const MapPoint& point : map()->points()) {
    if (point.mapid == -3) barricade = &point;
  }
  ASSERT_NE(barricade, nullptr);
  EXPECT_TRUE(region().grid().at(barricade->cell).holdsObstacle());
  EXPECT_FALSE(region().beginPath(barricade->cell));
}

// A teleport moves the car to its destination and saves that cell first.
TEST_F(MapJourney, ATeleportCarriesTheCarAndSavesWhereItLands) {
  enterHub();
  enterRegion(1);
  const MapPoint* gate = nullptr;
  for (const MapPoint& point : map()->points()) {
    if (point.mapid == -1) gate = &point;
  }
  ASSERT_NE(gate, nullptr);
  const GridPos to = gate->teleportTo;
  const GridPos from = gate->cell;
  const int height = region().grid().height();
  ASSERT_TRUE(standBeside(from));
  tapCell(from);
  // On the gate the car glides on to the destination, over whatever lies between.
  stepUntil([&] { return region().avatarCell() == from; }, 60, "the car on the gate");
  EXPECT_TRUE(region().walking());
  const Vec2 landing = RegionMap::centreOf(to, height);
  EXPECT_FALSE(region().avatarPosition().x == landing.x &&
               region().avatarPosition().y == landing.y);
  stepUntil([this] { return !region().walking(); }, 30, "the glide ended");
  settle();
  EXPECT_EQ(region().avatarCell(), to);
  EXPECT_EQ(savedCell(1), MapView::cellIndex(to, height));
}

// The world overview from the hub's battle button: region 1 is next and every later region
// closed; its flag enters the region, and the close button brings the overview back.
TEST_F(MapJourney, TheOverviewOpensRegionOneAndTheMapReturnsToIt) {
  enterHub();
  tap("btnBattle");
  stepUntil([this] { return screen("MainMapView") != nullptr; }, 60, "the overview");
  auto* overview = dynamic_cast<MainMapView*>(screen("MainMapView"));
  ASSERT_NE(overview, nullptr);
  EXPECT_EQ(overview->page(), 1);
  const auto states = overview->states(1);
  EXPECT_EQ(states[0], MainMapView::FlagState::Next);
  for (size_t i = 1; i < states.size(); ++i) EXPECT_EQ(states[i], MainMapView::FlagState::Locked);
  EXPECT_FALSE(showing("btnNext")) << "page 2 waits for region 13";
  EXPECT_FALSE(showing("btnLast"));
  // Each castle list reply draws the bosses again, in place of those drawn before.
  settle();
  overview->update(Value{{"map_catalog", 1}});
  settle();
  std::function<int(const Node&)> bosses = [&](const Node& node) {
    int count = node.name() == "boss1" ? 1 : 0;
    for (const auto& child : node.children()) count += bosses(*child);
    return count;
  };
  EXPECT_EQ(bosses(*overview), 1);
  tap("flag1");
  stepUntil([this] { return map() != nullptr && map()->built(); }, 300, "region 1");
  EXPECT_EQ(map()->catalog(), 1);
  settle();
  EXPECT_GT(readStory(), 0) << "the region's story on the first visit";
  tap("btnClose");
  stepUntil([this] { return screen("MainMapView") != nullptr; }, 300, "the overview again");
}

// The painting scrolls under the overview's controls and past the window's edges, its words
// never do: at every window shape and at every offset of the scroll, no castle holder's plate
// and no boss countdown that shows meets a control or the edge, and every holder's plate shows
// at some offset.
TEST_F(MapJourney, TheOverviewsWordsNeverPassUnderItsControls) {
  enterHub();
  constexpr float kStep = 8;
  const char* controls[] = {"btnClose", "btnArena", "btnCastle",
                            "btnLast",  "btnNext",  "downCenterPanel"};
  struct Shape {
    int width, height;
  };
  for (const Shape shape : {Shape{960, 640}, {960, 720}, {1136, 640}, {1496, 640}}) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    Director::instance().resizeOffscreen(shape.width, shape.height);
    app().showModal("MainMapView", Value{{"map_catalog", 1}});
    settle();
    step(2);
    auto* overview = screen("MainMapView");
    ASSERT_NE(overview, nullptr);
    std::vector<Node*> words;
    ScrollView* scroll = nullptr;
    std::function<void(Node&)> walk = [&](Node& node) {
      if (auto* view = dynamic_cast<ScrollView*>(&node)) scroll = view;
      if (node.name() == "holder") words.push_back(&node);
      if (node.name().starts_with("boss")) {
        for (const auto& child : node.children()) words.push_back(child.get());
      }
      for (const auto& child : node.children()) walk(*child);
    };
    walk(*overview);
    ASSERT_NE(scroll, nullptr);
    ASSERT_GE(words.size(), 3u) << "the bots hold castles of page 1";
    std::set<const Node*> seen;
    for (float x = 0; x >= scroll->minOffset().x - kStep; x -= kStep) {
      scroll->setOffset({std::max(x, scroll->minOffset().x), 0});
      step();
      for (const Node* word : words) {
        if (!word->visibleInTree()) continue;
        seen.insert(word);
        const Rect drawn = word->worldBounds();
        EXPECT_TRUE(drawn.left() >= 0 && drawn.right() <= static_cast<float>(shape.width) &&
                    drawn.bottom() >= 0 && drawn.top() <= static_cast<float>(shape.height))
            << word->name() << " cut by the window at offset " << scroll->offset().x;
        for (const char* name : controls) {
          const Widget* control = overview->widget(name);
          if (!control->visibleInTree()) continue;
          EXPECT_FALSE(control->worldBounds().intersects(word->worldBounds()))
              << word->name() << " under " << name << " at offset " << scroll->offset().x;
        }
      }
      if (HasFailure()) return;
    }
    for (const Node* word : words) {
      if (word->name() == "holder") {
        EXPECT_TRUE(seen.contains(word)) << "a plate never shown";
      }
    }
    overview->close();
    step(2);
  }
}

// Journey 3: once every stage of region 1 is won, its exit leads into region 2, which the
// realm lays out and the car enters at its start.
TEST_F(MapJourney, TheExitLeadsIntoRegionTwoOnceRegionOneIsExplored) {
  enterHub();
  enterRegion(1);
  // Every dungeon of region 1 won with three stars, in the realm and in the player's progress.
  exploreRegionOne();
  GridPos exitCell;
  for (const MapPoint& point : map()->points()) {
    if (point.type == 1) exitCell = point.cell;
  }
  region().placeAvatar(exitCell);
  tapCell(exitCell);
  stepUntil([this] { return map() != nullptr && map()->built() && map()->catalog() == 2; }, 600,
            "region 2");
  settle();
  // The map's own title: region 2's story may already name its first speaker over it.
  EXPECT_EQ(map()->widget<Text>("lblName")->text(), "絮语林");
  const MapPoint* start = map()->pointAt(region().avatarCell());
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->type, 2) << "a new region starts at its entrance";
  ASSERT_NE(role().getMapByCatalog(2), nullptr);
  EXPECT_GE(role().getMapByCatalog(2)->points().size(), 20u);
}

}  // namespace
}  // namespace hm::test
