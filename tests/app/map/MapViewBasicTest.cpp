// The reduced walker on the boss lair: the finger pans in whole cells and a short gesture is
// a tap, an unreachable cell is refused, every run of a walk reports and only the last one
// carries the object it ends on, and the car slips behind tall grass as it drives in.
#include "app/views/map/MapViewBasic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "MapSceneTest.h"
#include "app/proxys/map/MapProxy.h"
#include "app/views/map/ChessItem.h"
#include "app/views/map/MapRoute.h"
#include "engine/Director.h"

namespace hm {
namespace {

constexpr GridPos kDoor{4, 17};
constexpr GridPos kBoss{21, 4};
constexpr GridPos kIslet{15, 8};  // ash in the lava, walkable but out of reach

class MapViewBasicTest : public MapSceneTest {
 protected:
  void SetUp() override {
    MapSceneTest::SetUp();
    proxy_->events().on<MapBasicExecutionObj>(
        lifetime_, [this](const MapBasicExecutionObj& event) { reports_.push_back(event.item); });
    auto walker = MapViewBasic::load("maps/Boss1.tmx", proxy_, Director::instance().visibleSize(),
                                     "Ayla", "car1");
    ASSERT_NE(walker, nullptr);
    walker_ = scene_->addChild(std::move(walker));
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) Director::instance().step();
  }
  void stepUntilStill() {
    for (int frame = 0; frame < 3000 && walker_->walking(); ++frame) step();
  }
  // A finger from `from` through `via` to its end, in screen points.
  void gesture(Vec2 from, const std::vector<Vec2>& via) {
    Director& director = Director::instance();
    director.injectTouch(TouchPhase::Began, director.worldToWindow(from));
    step();
    for (const Vec2 at : via) {
      director.injectTouch(TouchPhase::Moved, director.worldToWindow(at));
      step();
    }
    director.injectTouch(TouchPhase::Ended, director.worldToWindow(via.back()));
    step();
  }
  void tap(GridPos cell) {
    const Vec2 at = walker_->screenOf(cell);
    gesture(at, {at});
  }

  Lifetime lifetime_;
  std::shared_ptr<MapProxy> proxy_ = std::make_shared<MapProxy>();
  MapViewBasic* walker_ = nullptr;
  std::vector<Value> reports_;
};

TEST_F(MapViewBasicTest, TheLairReadsItsFiveWallsAndTheCarStartsOnTheDoor) {
  const MapGrid& grid = walker_->grid();
  EXPECT_EQ(walker_->avatarCell(), kDoor);
  ASSERT_NE(walker_->primaryObject(kDoor), nullptr);
  EXPECT_TRUE(walker_->primaryObject(kDoor)->has("Door"));
  ASSERT_NE(walker_->primaryObject(kBoss), nullptr);
  EXPECT_TRUE(walker_->primaryObject(kBoss)->has("Boss"));
  EXPECT_EQ(walker_->primaryObject({5, 17}), nullptr);
  // Tall grass (its cover mark on the fifth wall) hides the car and lets it through; rock,
  // lava and the dais's fence do not.
  EXPECT_TRUE(grid.at({2, 17}).cover);
  EXPECT_FALSE(grid.at({2, 17}).blocked);
  for (const GridPos cell : {GridPos{0, 0}, GridPos{3, 7}, GridPos{20, 5}, GridPos{2, 2}}) {
    EXPECT_TRUE(grid.at(cell).blocked) << cell.x << "," << cell.y;
  }
  // The map is larger than the screen, and its edges never come into view.
  const Vec2 at = walker_->mapPosition();
  const Size visible = Director::instance().visibleSize();
  EXPECT_LE(at.x, 0);
  EXPECT_LE(at.y, 0);
  EXPECT_GE(at.x, visible.width - grid.width() * MapViewBasic::kCell);
  EXPECT_GE(at.y, visible.height - grid.height() * MapViewBasic::kCell);
}

// A gesture is a tap when it ends less than a cell from where it began, even after it moved
// the map on the way; any other only pans, by whole cells or more, and never past an edge.
TEST_F(MapViewBasicTest, AShortGestureIsATapAndALongOnePansInWholeCells) {
  struct Case {
    const char* what;
    GridPos from;            // the cell the finger goes down on, never the car's
    std::vector<Vec2> path;  // from where it went down
    bool pans;
    bool walks;
  };
  // The car stands by the map's left edge, so the map can only move left.
  const std::vector<Case> cases = {
      {"a still tap", {8, 17}, {{0, 0}}, false, true},
      {"a wobble under a cell", {6, 17}, {{30, 0}, {20, 0}}, false, true},
      {"out a cell and back", {8, 17}, {{-60, 0}, {-20, 0}}, true, true},
      {"a long drag", {6, 17}, {{-40, 0}, {-100, 0}}, true, false},
  };
  for (const Case& c : cases) {
    const Vec2 before = walker_->mapPosition();
    const Vec2 start = walker_->screenOf(c.from);
    std::vector<Vec2> via;
    for (const Vec2 offset : c.path) via.push_back(start + offset);
    gesture(start, via);
    const Vec2 after = walker_->mapPosition();
    if (c.walks) {
      EXPECT_TRUE(walker_->walking()) << c.what;
    } else {
      EXPECT_FALSE(walker_->walking()) << c.what;
    }
    if (c.pans) {
      EXPECT_GE(before.x - after.x, MapViewBasic::kCell) << c.what;
    } else {
      EXPECT_EQ(after, before) << c.what;
    }
    stepUntilStill();
  }
  // Panned far right, the map stops at its left edge.
  const Vec2 middle{480, 320};
  gesture(middle, {middle + Vec2{200, 0}, middle + Vec2{400, 0}, middle + Vec2{600, 0}});
  EXPECT_FLOAT_EQ(walker_->mapPosition().x, 0);
}

TEST_F(MapViewBasicTest, AnUnreachableOrBlockedCellShowsTheCrossAndTheCarStays) {
  for (const GridPos cell : {kIslet, GridPos{3, 8}}) {
    tap(cell);
    EXPECT_FALSE(walker_->walking()) << cell.x << "," << cell.y;
    EXPECT_TRUE(walker_->route().showsNoMove()) << cell.x << "," << cell.y;
    EXPECT_EQ(walker_->route().marks(), 0U);
    EXPECT_EQ(walker_->avatarCell(), kDoor);
    step(10);  // the cross goes after a moment
    EXPECT_FALSE(walker_->route().showsNoMove());
  }
  EXPECT_TRUE(reports_.empty());
  // A tap on the car's own cell reports the door; on a cell without an object, nothing.
  tap(kDoor);
  ASSERT_EQ(reports_.size(), 1U);
  EXPECT_TRUE(reports_.back().has("Door"));
}

// The route to the boss bends many times: each run reports when it ends, and only the last
// one carries the boss; a walk to an empty cell reports nothing but its runs.
TEST_F(MapViewBasicTest, EveryRunReportsAndOnlyTheLastCarriesTheObject) {
  walker_->walkTo(kBoss);
  ASSERT_TRUE(walker_->walking());
  EXPECT_EQ(walker_->route().flagCell(), kBoss);
  stepUntilStill();
  EXPECT_EQ(walker_->avatarCell(), kBoss);
  EXPECT_EQ(walker_->route().marks(), 0U);
  ASSERT_GT(reports_.size(), 3U);
  for (size_t i = 0; i + 1 < reports_.size(); ++i) EXPECT_FALSE(reports_[i].present()) << i;
  EXPECT_TRUE(reports_.back().has("Boss"));

  reports_.clear();
  walker_->walkTo({25, 2});
  stepUntilStill();
  EXPECT_EQ(walker_->avatarCell(), (GridPos{25, 2}));
  ASSERT_FALSE(reports_.empty());
  for (const Value& report : reports_) EXPECT_FALSE(report.present());
}

// A touch while a run moves asks for a stop where that run ends, and does nothing else.
TEST_F(MapViewBasicTest, ATouchDuringARunStopsTheWalkWhereTheRunEnds) {
  walker_->walkTo(kBoss);
  step(3);
  ASSERT_TRUE(walker_->moving());
  tap({5, 17});
  stepUntilStill();
  EXPECT_FALSE(walker_->walking());
  EXPECT_NE(walker_->avatarCell(), kBoss);
  EXPECT_EQ(reports_.size(), 1U);
}

// The car goes behind the tall grass west of the door as soon as the cell ahead of it is a
// grass cell, not only once it stands in one, and comes out on the ash beyond.
TEST_F(MapViewBasicTest, TheCarHidesAsTheCellAheadIsCovered) {
  EXPECT_EQ(walker_->carZ(), MapViewBasic::kCarZ);
  walker_->walkTo({1, 17});
  std::optional<int> hidden;
  for (int frame = 0; frame < 30 && walker_->walking(); ++frame) {
    step();
    if (walker_->avatarCell() == kDoor && walker_->carZ() != MapViewBasic::kCarZ) {
      hidden = walker_->carZ();
    }
  }
  EXPECT_TRUE(hidden.has_value()) << "the car stayed in the open while leaving the door";
  stepUntilStill();
  EXPECT_EQ(walker_->avatarCell(), (GridPos{1, 17}));
  EXPECT_EQ(walker_->carZ(), MapViewBasic::kCarZ);
}

// A board piece keeps what its record says, numbers sent as text among them, and starts
// unturned, shut and undrawn.
TEST(ChessItem, KeepsItsRecordAndSide) {
  const ChessItem piece(Value{{"id", "7"}, {"x", 3}, {"y", "5"}, {"type", 2}, {"hp", 90}}, 1);
  EXPECT_EQ(piece.id(), 7);
  EXPECT_EQ(piece.getX(), 3);
  EXPECT_EQ(piece.getY(), 5);
  EXPECT_EQ(piece.getType(), 2);
  EXPECT_EQ(piece.camp(), 1);
  EXPECT_EQ(piece.record()["hp"].toInt(), 90);
  EXPECT_EQ(piece.rotation(), 0);
  EXPECT_FALSE(piece.opened());
  EXPECT_EQ(piece.sprite(), nullptr);
}

}  // namespace
}  // namespace hm
